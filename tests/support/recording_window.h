#pragma once

#include <QObject>
#include <QStringList>
#include <ostream>

#include "ui/measurement_screen_state.h"

// What the main window receives from a measurement session: the last screen sent (the start state
// until one arrives), how many were sent, every message the message bar was given, and the chart's
// repaint requests.
struct RecordingWindow {
  explicit RecordingWindow(MeasurementScreenState &state) : screen(state.current()) {
    QObject::connect(&state, &MeasurementScreenState::changed, [this](const MeasurementScreen &sent) {
      if (sent.StatusMessage != screen.StatusMessage && !sent.StatusMessage.isEmpty())
        statusMessages << sent.StatusMessage;
      screen = sent;
      ++changes;
    });
    QObject::connect(&state, &MeasurementScreenState::repaintRequested, [this] { ++repaints; });
  }
  RecordingWindow(const RecordingWindow &) = delete;
  RecordingWindow &operator=(const RecordingWindow &) = delete;

  MeasurementScreen screen;
  int changes = 0;
  QStringList statusMessages;
  int repaints = 0;
};

// Field by field, so that a failed comparison says which part differs.
inline void PrintTo(const UploadPanelState &p, std::ostream *os) {
  *os << "{Visible " << p.Visible << ", \"" << p.UploadLabel1.toStdString() << "\", \""
      << p.UploadLabel2.toStdString() << "\", \"" << p.UploadLabel3.toStdString() << "\", Bar " << p.BarValue
      << (p.BarVisible ? " shown" : " hidden") << ", Button " << p.ButtonTag << " \""
      << p.ButtonCaption.toStdString() << "\"" << (p.ButtonEnabled ? " enabled" : " disabled") << "}";
}

inline void PrintTo(const MeasurementScreen &s, std::ostream *os) {
  auto text = [](const QString &t) { return "\"" + t.toStdString() + "\""; };
  *os << "{Starts " << s.Starts << ", Connect " << s.ConnectTag << " " << text(s.ConnectCaption) << " "
      << text(s.ConnectHint) << (s.ConnectEnabled ? " enabled" : " disabled") << ", Event "
      << (s.EventEnabled ? "enabled" : "disabled") << ", Channel " << text(s.ChannelCaption)
      << (s.ChannelEnabled ? " enabled" : " disabled") << ", MessagePanel "
      << (s.MessagePanel ? text(*s.MessagePanel) : std::string("hidden")) << ", BatteryPanels "
      << s.BatteryPanelsVisible << ", DataPanelsCheckMode " << s.DataPanelsCheckMode << ", CheckModeLayout "
      << s.CheckModeLayout << ", FileSave " << s.FileSaveEnabled << ", FileOpen " << s.FileOpenEnabled
      << ", MonitoringTab " << s.MonitoringTabVisible << ", Info " << text(s.InfoLabel[0]) << " "
      << text(s.InfoLabel[1]) << ", Upload ";
  PrintTo(s.Upload, os);
  *os << ", ScrollBar ";
  if (s.ScrollBar)
    *os << "{Max " << s.ScrollBar->Max << ", Position " << s.ScrollBar->Position << ", Small "
        << s.ScrollBar->SmallChange << ", Large " << s.ScrollBar->LargeChange << "}";
  else
    *os << "hidden";
  *os << ", Status " << text(s.StatusMessage) << "}";
}
