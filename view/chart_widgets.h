#pragma once

class ChartCanvas;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollBar;
class QWidget;

// The main window's widgets that the chart, its controls and its panels work with.
struct ChartWidgets {
  ChartCanvas *chartCanvas;
  QScrollBar *chartScrollBar;
  QLabel *messageBar, *secondMessageBar;
  QWidget *uploadPanel;
  QLabel *stO2Caption, *hbCaption;
  QLabel *stO2Readout1, *stO2Readout2, *hbReadout1, *hbReadout2;
  QLabel *batteryReadout1, *batteryReadout2;
  QComboBox *averageBox, *scalingBox, *quantityBox, *motionBox;
  QPushButton *channelButton;
  QLabel *cursorReadout;

  // Picks the widgets out of a window that has them under these names.
  template <class Window>
  static ChartWidgets of(Window &f) {
    return {f.chartCanvas, f.chartScrollBar,  f.messageBar,      f.secondMessageBar, f.uploadPanel,
            f.stO2Caption, f.hbCaption,       f.stO2Readout1,    f.stO2Readout2,     f.hbReadout1,
            f.hbReadout2,  f.batteryReadout1, f.batteryReadout2, f.averageBox,       f.scalingBox,
            f.quantityBox, f.motionBox,       f.channelButton,   f.cursorReadout};
  }
};
