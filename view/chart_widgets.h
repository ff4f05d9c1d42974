#pragma once

class PaintBox;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollBar;
class QWidget;

// The main window's widgets that the chart, its controls and its panels work with.
struct ChartWidgets {
  PaintBox *PaintBox1;
  QScrollBar *ScrollBar1;
  QLabel *MsgPanel, *SubMsgPanel;
  QWidget *UploadPanel;
  QLabel *Data1NameLabel, *Data2NameLabel;
  QLabel *Data1Panel, *Data12Panel, *Data2Panel, *Data22Panel;
  QLabel *BattPanel1, *BattPanel2;
  QComboBox *AveComboBox, *AmpComboBox, *DataComboBox, *SensorComboBox;
  QPushButton *CHselButton;

  // Picks the widgets out of a window that has them under these names.
  template <class Form>
  static ChartWidgets of(Form &f) {
    return {f.PaintBox1,      f.ScrollBar1,     f.MsgPanel,   f.SubMsgPanel, f.UploadPanel,
            f.Data1NameLabel, f.Data2NameLabel, f.Data1Panel, f.Data12Panel, f.Data2Panel,
            f.Data22Panel,    f.BattPanel1,     f.BattPanel2, f.AveComboBox, f.AmpComboBox,
            f.DataComboBox,   f.SensorComboBox, f.CHselButton};
  }
};
