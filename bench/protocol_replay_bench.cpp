// Eight hours of a two-channel measurement at 20 samples per second (2 × 576000 packets) through
// reassembly, decoding and sample acceptance, the way notifications arrive during a measurement.
// Reports packets per second and the bytes allocated per packet once recording has started.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "control/packet_receiver.h"
#include "control/sample_acceptance.h"
#include "control/upload_progress.h"
#include "data/acquisition.h"
#include "data/clock.h"
#include "data/recording.h"
#include "data/view_state.h"
#include "protocol/device_commands.h"
#include "protocol/link_state.h"
#include "ui/measurement_screen_state.h"
#include "ui/operator.h"

namespace {

// Running total of the bytes requested through operator new. Frees are not subtracted, so a block
// that is allocated and released for each packet still shows up in the figure.
std::atomic<uint64_t> allocatedBytes{0};

}  // namespace

// Replaces the global allocator for the whole program, so allocations through it in the code under
// test are counted too. A request for zero bytes becomes one byte, because malloc(0) may return
// null and that would be mistaken for running out of memory.
void *operator new(std::size_t size) {
  allocatedBytes += size;
  if (void *p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Forwards to the single-object form, which does the counting, so an array is counted once.
void *operator new[](std::size_t size) {
  return operator new(size);
}
// The blocks come from malloc, so each replaced form of delete has to release them with free.
void operator delete(void *p) noexcept {
  std::free(p);
}
void operator delete[](void *p) noexcept {
  std::free(p);
}
void operator delete(void *p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void *p, std::size_t) noexcept {
  std::free(p);
}

namespace {

// One channel's full store: 576000 packets at 50 ms make 28800 s, or eight hours.
constexpr int PacketsPerChannel = MaxSamples;
constexpr int IntervalMs = 50;

// Answers at once without opening a window, so no question can hold up the timed loop.
class NoOperator final : public Operator {
 public:
  void beep() override {}
  bool askYesNo(const QString &) override { return true; }
  UnsavedDataChoice askSaveDiscardCancel(const QString &) override { return UnsavedDataChoice::Discard; }
  void showError(const QString &) override {}
  void showNotice(const QString &) override {}
  QString chooseSaveFile(const QString &, const QString &) override { return QString(); }
  QString chooseOpenFile() override { return QString(); }
  void processEvents() override {}
  void setBusyCursor(bool) override {}
};

// The sensor's side: one framed, escaped, big-endian sample per notification.
struct Capture {
  std::vector<uint8_t> bytes;
  std::vector<uint32_t> end;  // end offset of each notification
  std::vector<uint8_t> channel;
  std::vector<uint32_t> ms;

  // Frame marks and the escape byte itself may not appear inside a packet, so they go out as 0x7C
  // followed by the byte with bit 0x20 flipped: 0x7D becomes 0x7C 0x5D.
  void put(uint8_t b) {
    if (b == 0x7B || b == 0x7C || b == 0x7D) {
      bytes.push_back(0x7C);
      b ^= 0x20;
    }
    bytes.push_back(b);
  }
  void put16(uint16_t v) {
    put(static_cast<uint8_t>(v >> 8));
    put(static_cast<uint8_t>(v));
  }
  // Copies the bits instead of converting the number, then sends the high half first: 1.0f goes
  // out as 3F 80 00 00.
  void putF32(float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    put16(static_cast<uint16_t>(v >> 16));
    put16(static_cast<uint16_t>(v));
  }
  // The frame marks bypass put, which would escape them. Between them lie 29 bytes before
  // escaping. The first is the sequence number, which wraps to 0 at n = 256.
  void sample(int ch, int n) {
    bytes.push_back(0x7B);
    put(static_cast<uint8_t>(n));
    put16(static_cast<uint16_t>(1100 - n / 10000));
    put16(n % 3000 == 0 ? 0x8000 : 0);
    // Cycles every 200 samples from 0.65 to just under 0.70, with channel 1 half a cycle ahead
    // (500 % 200 = 100). The first two floats sum to 0.3, so the third stays equal to the first
    // divided by that sum.
    const float sto2 = 0.65f + 0.05f * static_cast<float>((n + 500 * ch) % 200) / 200.0f;
    putF32(0.3f * sto2);
    putF32(0.3f * (1 - sto2));
    putF32(sto2);
    for (int axis = 0; axis < 6; ++axis) put16(static_cast<uint16_t>((n * (axis + 3) + ch) % 65536));
    bytes.push_back(0x7D);
    end.push_back(static_cast<uint32_t>(bytes.size()));
    channel.push_back(static_cast<uint8_t>(ch));
    ms.push_back(static_cast<uint32_t>(n * IntervalMs + 10 * ch));
  }
};

Capture makeCapture() {
  Capture capture;
  // A packet is 31 bytes unescaped, so 40 leaves room for nine escapes on average.
  capture.bytes.reserve(size_t{2} * PacketsPerChannel * 40);
  for (std::vector<uint32_t> *v : {&capture.end, &capture.ms}) v->reserve(size_t{2} * PacketsPerChannel);
  capture.channel.reserve(size_t{2} * PacketsPerChannel);
  // Channel 1 speaks first: the two-channel start drops that packet and none of channel 0's.
  capture.sample(1, 0);
  for (int n = 0; n < PacketsPerChannel; ++n) {
    capture.sample(0, n);
    if (n + 1 < PacketsPerChannel) capture.sample(1, n + 1);
  }
  return capture;
}

}  // namespace

int main() {
  const Capture capture = makeCapture();
  const size_t packets = capture.end.size();

  Recording store;
  MeasurementActivity activity;
  AcquisitionSettings settings;
  ViewState view;
  LinkState links;
  ManualClock clock(encodeDateTime(2026, 12, 15, 0, 0, 0));
  MeasurementScreenState screen;
  long repaints = 0;
  QObject::connect(&screen, &MeasurementScreenState::repaintRequested, [&repaints] { ++repaints; });
  NoOperator op;
  DeviceCommands commands(links, store, settings, clock);
  UploadProgress upload(store, activity, view, commands, screen, op, RecordSaveFunction());
  SampleAcceptance acceptance(store, activity, settings, view, screen, upload);
  PacketReceiver receiver(store, activity, settings, links, clock, acceptance, upload);

  store.resetForRealTime();
  store.channelCount = 2;
  activity.start(Activity::RealTime);
  store.targetId[0] = QStringLiteral("000001-001");
  store.targetId[1] = QStringLiteral("000002-002");
  const DateTime start = clock.now();

  // Start-up: the first packets set the sensors' identities and the info labels.
  constexpr size_t Warmup = 8;
  // A packet starts where the previous one ended. The clock is set before the packet is handed
  // over, so simulated time follows the capture and not the speed of the loop.
  auto feed = [&](size_t i) {
    const uint32_t begin = i == 0 ? 0 : capture.end[i - 1];
    clock.set(addMilliseconds(start, capture.ms[i]));
    receiver.receive(capture.channel[i], capture.bytes.data() + begin, capture.end[i] - begin);
  };
  for (size_t i = 0; i < Warmup; ++i) feed(i);

  // Read after the capture is built and the eight start-up packets, four per channel, are through,
  // so neither counts towards the bytes per packet.
  const uint64_t allocatedBefore = allocatedBytes;
  const auto t0 = std::chrono::steady_clock::now();
  for (size_t i = Warmup; i < packets; ++i) feed(i);
  const auto t1 = std::chrono::steady_clock::now();
  const uint64_t allocated = allocatedBytes - allocatedBefore;

  const double seconds = std::chrono::duration<double>(t1 - t0).count();
  const size_t timed = packets - Warmup;
  std::printf("packets: %zu (%zu bytes of notifications)\n", packets, capture.bytes.size());
  // The position of the first -1 in the event list serves as the number of events.
  std::printf("stored: CH1 %d, CH2 %d, device events %d\n", store.count(0), store.count(1),
              static_cast<int>(std::find(store.eventList(1), store.eventList(1) + MaxSamples, -1) -
                               store.eventList(1)));
  std::printf("time: %.3f s for 8 hours (target < 0.5 s)\n", seconds);
  std::printf("packets per second: %.0f\n", static_cast<double>(timed) / seconds);
  std::printf("bytes allocated per packet: %.3f (%llu in total after start-up)\n",
              static_cast<double>(allocated) / static_cast<double>(timed),
              static_cast<unsigned long long>(allocated));
  std::printf("repaint requests: %ld\n", repaints);
  // Channel 1 ends one short because its opening packet is dropped. Only this check decides the
  // exit code; missing the time target does not.
  const bool complete = store.count(0) == MaxSamples && store.count(1) == MaxSamples - 1;
  if (!complete) std::printf("error: the store does not hold what the sensors sent\n");
  return complete ? 0 : 1;
}
