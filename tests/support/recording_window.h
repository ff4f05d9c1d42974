/*
 * Listens to a session's screen state as the main window would and keeps what arrives for tests to
 * compare. Each changed signal replaces the stored screen and raises a counter, and its status
 * message is logged when it is new. Repaint requests are only counted. The PrintTo overloads are
 * found by GoogleTest through the argument's type and spell out a state when a comparison fails.
 */
#pragma once

#include <QObject>
#include <QStringList>
#include <ostream>

#include "ui/measurement_screen_state.h"

// What the main window receives from a measurement session: the last screen sent (the start state
// until one arrives), how many were sent, every message the message bar was given, and the chart's
// repaint requests.
struct RecordingWindow {
  // Takes the current screen before connecting, so a message already in the start state is not
  // logged and changes starts at 0.
  explicit RecordingWindow(MeasurementScreenState &state) : screen(state.current()) {
    QObject::connect(&state, &MeasurementScreenState::changed, [this](const MeasurementScreen &sent) {
      // Compared with the previous screen, so this must run before screen is overwritten. The
      // messages "A", "A" log one entry, while "A", "", "A" log two, because the empty text is
      // stored but not logged.
      if (sent.statusMessage != screen.statusMessage && !sent.statusMessage.isEmpty())
        statusMessages << sent.statusMessage;
      screen = sent;
      ++changes;
    });
    QObject::connect(&state, &MeasurementScreenState::repaintRequested, [this] { ++repaints; });
  }
  // The connected lambdas hold this object's address, so a copy would get no signals of its own.
  RecordingWindow(const RecordingWindow &) = delete;
  RecordingWindow &operator=(const RecordingWindow &) = delete;

  MeasurementScreen screen;
  int changes = 0;
  QStringList statusMessages;
  int repaints = 0;
};

// Field by field, so that a failed comparison says which part differs.
inline void PrintTo(const UploadPanelState &p, std::ostream *os) {
  *os << "{Visible " << p.visible << ", \"" << p.stateText.toStdString() << "\", \""
      << p.progressText.toStdString() << "\", \"" << p.createdText.toStdString() << "\", Bar " << p.barValue
      << (p.barVisible ? " shown" : " hidden") << ", Button "
      << (p.button == UploadButton::Cancel ? "Cancel" : "OK") << " \"" << p.buttonCaption.toStdString()
      << "\"" << (p.buttonEnabled ? " enabled" : " disabled") << "}";
}

// The optional parts, messagePanel and scrollBar, print as "hidden" when they hold no value, so
// they are tested before being dereferenced.
inline void PrintTo(const MeasurementScreen &s, std::ostream *os) {
  auto text = [](const QString &t) { return "\"" + t.toStdString() + "\""; };
  *os << "{Starts " << s.starts << ", Connect " << (s.startButtonEnds ? "End" : "Start") << " "
      << text(s.startCaption) << " " << text(s.startHint) << (s.startEnabled ? " enabled" : " disabled")
      << ", Event " << (s.eventEnabled ? "enabled" : "disabled") << ", Channel " << text(s.channelCaption)
      << (s.channelEnabled ? " enabled" : " disabled") << ", MessagePanel "
      << (s.messagePanel ? text(*s.messagePanel) : std::string("hidden")) << ", BatteryPanels "
      << s.batteryPanelsVisible << ", DataPanelsCheckMode " << s.dataPanelsCheckMode << ", CheckModeLayout "
      << s.checkModeLayout << ", FileSave " << s.fileSaveEnabled << ", FileOpen " << s.fileOpenEnabled
      << ", MonitoringTab " << s.monitoringTabVisible << ", Info " << text(s.infoLabels[0]) << " "
      << text(s.infoLabels[1]) << ", Upload ";
  PrintTo(s.upload, os);
  *os << ", ScrollBar ";
  if (s.scrollBar)
    *os << "{Max " << s.scrollBar->maximum << ", Position " << s.scrollBar->position << ", Small "
        << s.scrollBar->singleStep << ", Large " << s.scrollBar->pageStep << "}";
  else
    *os << "hidden";
  *os << ", Status " << text(s.statusMessage) << "}";
}
