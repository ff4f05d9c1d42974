#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <cstdint>
#include <random>
#include <vector>

#include "ble/ble_platform.h"
#include "data/date_time.h"
#include "sim/sensor_commands.h"
#include "sim/signal_model.h"

struct SimSensorConfig {
  QString serial = QStringLiteral("123456-789");
  QString localName;  // empty: "Rk730-" + serial
  bool paired = true;
  bool advertisesStatus = true;  // older firmware sends no status block
  bool serviceDiscoveryFails = false;
  uint32_t seed = 1;
  double batteryVolts = 3.05;  // at the sensor's time 0
  double batteryDrainPerHour = 0.02;
  int recordSeconds = 120;                               // how long the sensor records on its own after "SS"
  DateTime clock = encodeDateTime(2026, 1, 5, 9, 0, 0);  // its clock at its time 0, until "RS" sets it
  SignalShape shape;
  int connectionIntervalMs = 100;  // notifications go out at these link events (at least 1)
  int advertisingIntervalMs = 200;
  int signalDbm = -60;  // the link's signal strength
};

// A fault the sensor shows on a given packet of a transfer: packets are numbered from 0 from the
// start of a real-time stream ("ST", "CK") or of an upload (the log's record number; there only
// Loss and Repeat apply, Error and Event are recorded into the log as it is made).
struct SimFault {
  enum Kind {
    Loss,     // `count` packets from `packet` on are never sent (their numbers are used up)
    Repeat,   // the packet is sent `count` more times
    Restart,  // the sensor reboots at `packet`: `count` packets are lost, then numbering restarts at 0
    Error,    // `count` packets carry the measurement-error bit with `ngBits` (NG1..NG4)
    Event     // the packet carries the sensor's own event mark (status bit 15)
  };
  Kind kind = Loss;
  long long packet = 0;
  int count = 1;
  uint16_t ngBits = 0;
};

struct SimNotification {
  qint64 ms = 0;  // the sensor's time when it was sent
  QByteArray bytes;
};

inline constexpr int MaxNotificationSize = 244;
inline constexpr int UploadNotificationsPerEvent = 10;
inline constexpr int MaxLogRecords = 576000;

// One simulated sensor: its own clock, the commands it obeys, what it measures, its stored log,
// and the notifications it sends. It knows no timers: its owner runs its time on with advance(),
// so the same sensor serves the event-loop platform and the capture generator alike.
class SimSensor {
 public:
  explicit SimSensor(const SimSensorConfig &config);

  const SimSensorConfig &config() const { return cfg; }
  QString localName() const;

  // The link. Notifications go out only while the link is up and they are switched on.
  void linkUp();
  void linkDown();
  bool linked() const { return linkIsUp; }
  void setNotify(bool on) { notifyOn = linkIsUp && on; }
  bool notifying() const { return notifyOn; }

  // A write on the RX characteristic: the command of every complete frame, in order.
  void receive(QByteArrayView written);
  // One command text without its frame.
  void command(QByteArrayView text);
  // Every command text obeyed or ignored so far, in order.
  const QList<QByteArray> &receivedCommands() const { return received; }

  // Runs the sensor's time on by `ms` and appends what it notifies meanwhile.
  void advance(int ms, QList<SimNotification> &out);
  qint64 time() const { return nowMs; }
  DateTime clock() const;

  ScanResponse advertisement() const;

  bool measuring() const { return activity != Activity::Idle || recordingOn; }
  bool streaming() const { return activity == Activity::Streaming; }
  bool checking() const { return activity == Activity::Checking; }
  bool recording() const { return recordingOn; }
  // An upload has records left to send.
  bool uploading() const { return uploadOn || (uploadDraining && !pending.isEmpty()); }
  // The last "ST", "CK" or "SS" settings taken. The power-off time is kept, but the simulated
  // sensor never switches itself off.
  const SimCommand &settings() const { return current; }
  int logCount() const { return log.count; }
  // Packets of the running stream so far, counting lost ones.
  long long packetsProduced() const { return packetNumber; }

  // Fills the log as if the sensor had recorded `records` samples from `start` with `settings`
  // (rate, thickness, ranges) and then stopped.
  void fillLog(int records, const SimCommand &settings, DateTime start);

  void addFault(const SimFault &fault) { faults.push_back(fault); }
  void clearFaults() { faults.clear(); }
  // Nothing goes out: a stream's packets are lost meanwhile, an upload waits.
  void setSilent(bool on) { silent = on; }
  // The battery reads 2.45 V (below the program's 2.5 V warning).
  void setLowBattery(bool on) { lowBattery = on; }
  // Every following packet carries the measurement-error bit with these NG bits, until cleared.
  void setMeasurementError(bool on, uint16_t ngBits = 0);
  // The next sample carries the event mark of the sensor's button.
  void pressEventButton() { eventPressed = true; }

 private:
  enum class Activity { Idle, Streaming, Checking };

  struct Log {
    SimCommand settings;
    DateTime start = 0;
    QByteArray bodies;  // count records of SimSampleSize bytes
    int count = 0;
  };

  void startTransfer(const SimCommand &cmd, Activity kind);
  void startRecording(const SimCommand &cmd);
  void startUpload();
  void produceSample();
  void recordSample();
  void appendLogRecord(const SignalValues &values, double volts, uint16_t status);
  void connectionEvent(QList<SimNotification> &out);
  void queueUpload();
  double volts(qint64 atMs) const;
  uint16_t errorStatus() const;
  uint16_t consumeEvent();

  SimSensorConfig cfg;
  qint64 nowMs = 0;
  DateTime clockBase;
  qint64 clockSetMs = 0;
  QList<QByteArray> received;

  bool linkIsUp = false;
  bool notifyOn = false;
  qint64 nextEventMs = 0;
  QByteArray pending;  // framed bytes not sent yet
  std::mt19937 transport;

  Activity activity = Activity::Idle;
  SimCommand current;
  SignalModel streamSignal;
  SignalValues lastValues;
  qint64 nextSampleMs = 0;
  long long packetNumber = 0;
  long long seqBase = 0;

  bool recordingOn = false;
  SignalModel recordSignal;
  qint64 nextRecordMs = 0;
  int recordLimit = 0;
  Log log;

  bool uploadOn = false;
  bool uploadDraining = false;  // every record is queued; the last notifications are pending
  bool headerQueued = false;
  int uploadNext = 0;
  int uploadCount = 0;

  std::vector<SimFault> faults;
  bool silent = false;
  bool lowBattery = false;
  bool errorOn = false;
  uint16_t errorBits = 0;
  bool eventPressed = false;
};
