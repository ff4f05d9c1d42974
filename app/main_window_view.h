#pragma once

#include "ui/measurement_screen.h"

class MainWindow;

// Puts the measurement screen on the main window's widgets: at a start every part, otherwise the
// parts that changed since the last screen.
class MainWindowView final {
 public:
  explicit MainWindowView(MainWindow &window) : window(window) {}

  void apply(const MeasurementScreen &screen);
  // Check mode hides the Event button, the chart groups and both info labels and shows the
  // "CH Select" group; an opened file shows them all.
  void applyCheckModeLayout(bool checkMode);

 private:
  void applyUploadPanel(const UploadPanelState &state);
  void applyMessagePanel(const std::optional<QString> &text);

  MainWindow &window;
  MeasurementScreen shown;
};
