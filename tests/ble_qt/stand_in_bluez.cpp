#include "stand_in_bluez.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

#ifdef Q_OS_LINUX
#include <sys/prctl.h>

#include <csignal>
#endif

namespace {

constexpr int StartTimeoutMs = 15000;
// The Debian Python packages live with the system interpreter, not with one found first on PATH.
const QString Python = QStringLiteral("/usr/bin/python3");

// Next to this source file; ctest also says where the sources are.
QString scriptPath() {
  // The variable wins over __FILE__, which can be a relative path and then depends on the working
  // directory.
  const QString source = qEnvironmentVariable("KELVRA_SOURCE_DIR");
  const QDir dir =
      source.isEmpty() ? QFileInfo(QString::fromUtf8(__FILE__)).dir() : QDir(source + "/tests/ble_qt");
  return dir.filePath(QStringLiteral("bluez_stand_in.py"));
}

// The bus and the stand-in die with the test, also when it crashes.
void dieWithParent(QProcess &process) {
#ifdef Q_OS_LINUX
  // Runs in the child between fork and exec, where little more than plain system calls is allowed.
  // The setting survives the exec.
  process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
#else
  Q_UNUSED(process);
#endif
}

}  // namespace

StandInBluez::StandInBluez() {
  // The modifier has to be in place before the process starts, hence in the constructor.
  dieWithParent(bus_);
  dieWithParent(standIn_);
}

StandInBluez::~StandInBluez() {
  stop();
}

bool StandInBluez::start(QString &why) {
  if (running()) return true;
  const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
  if (daemon.isEmpty()) {
    // The fixture searches this text: "not installed" or "missing" skips the test, any other
    // reason fails it.
    why = QStringLiteral("dbus-daemon is not installed");
    return false;
  }
  if (!QFileInfo(scriptPath()).isFile()) {
    why = QStringLiteral("stand-in script not found at ") + scriptPath();
    return false;
  }
  QProcess probe;
  probe.start(Python,
              {QStringLiteral("-c"), QStringLiteral("import dbus, dbus.service, gi.repository.GLib")});
  if (!probe.waitForFinished(StartTimeoutMs) || probe.exitStatus() != QProcess::NormalExit ||
      probe.exitCode() != 0) {
    why = QStringLiteral("python3-dbus or python3-gi is missing for ") + Python;
    return false;
  }

  bus_.start(daemon,
             {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
  QByteArray address;
  // The address may arrive in pieces, so it is read up to the line end. The loop also ends when
  // the daemon exits or stays silent for the whole time-out.
  while (!address.contains('\n') && bus_.waitForReadyRead(StartTimeoutMs))
    address += bus_.readAllStandardOutput();
  address = address.trimmed();
  if (address.isEmpty()) {
    why =
        QStringLiteral("dbus-daemon gave no address: ") + QString::fromLocal8Bit(bus_.readAllStandardError());
    stop();
    return false;
  }

  // Standard output carries the protocol lines, so Python's error messages go straight to the
  // test's own error stream.
  standIn_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  standIn_.start(Python, {scriptPath(), QString::fromLatin1(address)});
  if (!standIn_.waitForStarted(StartTimeoutMs) || !waitForLine(QStringLiteral("ready"), StartTimeoutMs)) {
    why = QStringLiteral("the stand-in did not come up");
    stop();
    return false;
  }
  qputenv("DBUS_SYSTEM_BUS_ADDRESS", address);
  // Qt asks the owner of org.bluez for its version and would take a Python script for a BlueZ
  // too old for its D-Bus back end.
  qputenv("BLUETOOTH_FORCE_DBUS_LE_VERSION", "5.66");
  return true;
}

void StandInBluez::stop() {
  for (QProcess *process : {&standIn_, &bus_}) {
    if (process->state() == QProcess::NotRunning) continue;
    process->terminate();
    if (!process->waitForFinished(3000)) {
      process->kill();
      process->waitForFinished(3000);
    }
  }
}

bool StandInBluez::steer(const QString &line) {
  // Taken before writing: otherwise the "done reset" of an earlier test would answer this one's
  // reset at once.
  const int mark = lines().size();
  standIn_.write(line.toUtf8() + '\n');
  return waitForLine(QStringLiteral("done ") + line, StartTimeoutMs, mark);
}

bool StandInBluez::waitForLine(const QString &prefix, int timeoutMs, int mark) {
  // qWaitFor runs the event loop, so platform events can reach the recorder during this wait.
  return QTest::qWaitFor(
      [&] {
        const QStringList &all = lines();
        for (int i = mark; i < all.size(); ++i) {
          if (all[i].startsWith(prefix)) return true;
        }
        return false;
      },
      timeoutMs);
}

const QStringList &StandInBluez::lines() {
  readLines();
  return lines_;
}

void StandInBluez::readLines() {
  // Output comes in arbitrary pieces: "rea" stays here until "dy" and the line end follow.
  // Decoding whole lines only also keeps multi-byte characters together.
  partial_ += standIn_.readAllStandardOutput();
  qsizetype end;
  while ((end = partial_.indexOf('\n')) >= 0) {
    lines_.append(QString::fromUtf8(partial_.left(end)));
    partial_.remove(0, end + 1);
  }
}
