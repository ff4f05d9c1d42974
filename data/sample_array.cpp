#include "data/sample_array.h"

#include <QtGlobal>
#include <new>
#include <type_traits>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/mman.h>
#endif

namespace {

constexpr std::size_t Bytes = sizeof(Sample) * SampleSlots;

// A value-initialised array would write every slot at start-up: 79 MiB resident for two channels
// before the first sample. Fresh pages from the system are zero and cost nothing until written.
void *reserveZeroPages() {
#ifdef Q_OS_WIN
  void *p = VirtualAlloc(nullptr, Bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (!p) throw std::bad_alloc();
#else
  void *p = mmap(nullptr, Bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  // A long record fills the array in order: large pages take one fault per 2 MiB instead of one per
  // 4 KiB, which is a good part of the cost of recording or reading eight hours.
  madvise(p, Bytes, MADV_HUGEPAGE);
#endif
  return p;
}

}  // namespace

static_assert(std::is_aggregate_v<Sample> && std::is_trivially_copyable_v<Sample>,
              "zero pages hold valid samples only for an implicit-lifetime type whose defaults are zero");

SampleArray::SampleArray() : records(static_cast<Sample *>(reserveZeroPages())) {}

SampleArray::~SampleArray() {
#ifdef Q_OS_WIN
  VirtualFree(records, 0, MEM_RELEASE);
#else
  munmap(records, Bytes);
#endif
}
