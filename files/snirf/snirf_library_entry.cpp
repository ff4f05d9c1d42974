// The SNIRF library's entry: built into libkelvra-snirf only, never into the programs.
#include <type_traits>

#include "files/snirf_library.h"

extern "C" Q_DECL_EXPORT void kelvraWriteSnirfFile(SnirfWriteResult *result, const QString *path,
                                                   const Recording *store,
                                                   const AcquisitionSettings *settings,
                                                   const SnirfOptions *options) {
  *result = snirf::writeSnirfFile(*path, *store, *settings, *options);
}

static_assert(std::is_same_v<decltype(&kelvraWriteSnirfFile), snirf::WriteSnirfFileFunction>);
