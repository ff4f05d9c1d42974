#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// A private D-Bus bus with our stand-in for the system Bluetooth service on it. Qt Bluetooth in
// this process talks to it once DBUS_SYSTEM_BUS_ADDRESS points at the bus; the first use of the
// system bus fixes that for the life of the process, so one stand-in serves all tests of a process.
class StandInBluez {
 public:
  StandInBluez();
  ~StandInBluez();

  // Starts the bus and the stand-in and points this process at them; false with the reason when
  // a tool is missing or does not come up.
  bool start(QString &why);
  void stop();
  bool running() const { return standIn_.state() == QProcess::Running; }

  // Sends a steering line ("powered 0", "reset", ...) and waits until it is done.
  bool steer(const QString &line);
  // Waits until the stand-in has reported a line that starts with prefix, counting from mark.
  bool waitForLine(const QString &prefix, int timeoutMs, int mark = 0);
  // Everything the stand-in reported so far, one entry per line.
  const QStringList &lines();

 private:
  void readLines();

  QProcess bus_;
  QProcess standIn_;
  QStringList lines_;
  QByteArray partial_;
};
