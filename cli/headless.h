#pragma once

#include <QString>
#include <cstdio>
#include <utility>

#include "data/recording.h"
#include "ui/measurement_screen_state.h"
#include "ui/operator.h"

// A command that runs a measurement without a window keeps only the message bar of its screen,
// on standard error.
inline void tellStatusMessages(MeasurementScreenState &screen, const char *command) {
  QObject::connect(&screen, &MeasurementScreenState::changed,
                   [command, told = QString()](const MeasurementScreen &now) mutable {
                     if (now.statusMessage == told) return;
                     told = now.statusMessage;
                     if (told.isEmpty()) return;
                     std::fprintf(stderr, "kelvra-cli %s: %s\n", command, qPrintable(told));
                   });
}

// True when channel `ch`'s store is full (MaxSamples records), said on standard error: the
// measurement ends there, as nothing more of that sensor can be recorded.
inline bool tellFullStore(const Recording &store, int ch, const char *command) {
  if (!store.memoryFull(ch)) return false;
  std::fprintf(stderr, "kelvra-cli %s: the store of CH%d is full (%d samples): the measurement ends here\n",
               command, ch + 1, MaxSamples);
  return true;
}

// The operator of such a command: every save goes to OUT and may overwrite it; errors go to
// standard error.
class HeadlessOperator final : public Operator {
 public:
  HeadlessOperator(const char *command, QString out) : command(command), out(std::move(out)) {}
  void beep() override {}
  bool askYesNo(const QString &) override { return true; }
  UnsavedDataChoice askSaveDiscardCancel(const QString &) override { return UnsavedDataChoice::Discard; }
  void showError(const QString &text) override {
    std::fprintf(stderr, "kelvra-cli %s: %s\n", command, qPrintable(text));
  }
  void showNotice(const QString &) override {}
  QString chooseSaveFile(const QString &, const QString &) override { return out; }
  QString chooseOpenFile() override { return QString(); }
  void processEvents() override {}
  void setBusyCursor(bool) override {}

 private:
  const char *command;
  QString out;
};
