#pragma once

#include <QString>
#include <cstdio>
#include <utility>

#include "ui/measurement_window.h"
#include "ui/operator.h"

// The main window of a command that runs a measurement without one: only what decides the run is
// kept; the message bar goes to standard error.
class HeadlessWindow final : public MeasurementWindow {
 public:
  explicit HeadlessWindow(const char *command) : command(command) {}

  void requestRepaint() override {}
  void hideMessagePanel() override {}
  void setInfoLabel(int, const QString &) override {}
  void uploadPanelChanged(const UploadPanelState &state) override { panel = state; }
  void setFileSaveEnabled(bool) override {}
  void setFileOpenEnabled(bool) override {}
  void setConnectButtonEnabled(bool) override {}
  void setMonitoringTabVisible(bool) override {}
  void showScrollBar(const ScrollBarSetup &) override {}
  void setConnectButton(int, const QString &, const QString &) override {}
  void setEventButtonEnabled(bool) override {}
  void setChannelButton(const QString &, bool) override {}
  void hideScrollBar() override {}
  void showMessagePanel(const QString &) override {}
  void setBatteryPanelsVisible(bool) override {}
  void setUpDataPanels(bool) override {}
  void setCheckModeLayout(bool) override {}
  void showStatusMessage(const QString &text) override {
    std::fprintf(stderr, "kelvra-cli %s: %s\n", command, qPrintable(text));
  }

  UploadPanelState panel;

 private:
  const char *command;
};

// The operator of such a command: every save goes to OUT and may overwrite it; errors go to
// standard error.
class HeadlessOperator final : public Operator {
 public:
  HeadlessOperator(const char *command, QString out) : command(command), out(std::move(out)) {}
  void beep() override {}
  bool askYesNo(const QString &) override { return true; }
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
