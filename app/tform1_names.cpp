/*
 * Gives the window's widgets, menus and actions their Qt object names, by which code elsewhere can
 * find them without access to the private members. The table is read once, at the end of the
 * constructor, and copies the pointers as they stand. A widget made after that, such as a dialog
 * built on demand, is not reached by it.
 */
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

#include "app/tform1.h"
#include "ui/object_names.h"
#include "view/analysis_panel.h"
#include "view/draw_grid.h"
#include "view/paint_box.h"

// Each widget, menu, action and timer carries its member's name as object name.
void TForm1::nameWidgets() {
  // The names are plain strings with no tie to the members: after a member is renamed, its old
  // string still stands here, and a findChild() for the new name returns null. Change the two
  // together, along with the code that looks the name up.
  nameObjects({
      {PageControl1, "PageControl1"},
      {TabSheet1, "TabSheet1"},
      {TabSheet2, "TabSheet2"},
      {ConnectButton, "ConnectButton"},
      {EventButton, "EventButton"},
      {GroupBox1, "GroupBox1"},
      {GroupBox2, "GroupBox2"},
      {GroupBox3, "GroupBox3"},
      {GroupBox4, "GroupBox4"},
      {GroupBox5, "GroupBox5"},
      {AveComboBox, "AveComboBox"},
      {AmpComboBox, "AmpComboBox"},
      {DataComboBox, "DataComboBox"},
      {SensorComboBox, "SensorComboBox"},
      {CHselButton, "CHselButton"},
      {Info1Label, "Info1Label"},
      {Info2Label, "Info2Label"},
      {Panel1, "Panel1"},
      {PaintBox1, "PaintBox1"},
      {ScrollBar1, "ScrollBar1"},
      {MsgPanel, "MsgPanel"},
      {SubMsgPanel, "SubMsgPanel"},
      {UploadPanel, "UploadPanel"},
      {UploadLabel1, "UploadLabel1"},
      {UploadLabel2, "UploadLabel2"},
      {UploadLabel3, "UploadLabel3"},
      {UploadProgressBar, "UploadProgressBar"},
      {UploadOkButton, "UploadOkButton"},
      {Data1NameLabel, "Data1NameLabel"},
      {Data2NameLabel, "Data2NameLabel"},
      {Data1Panel, "Data1Panel"},
      {Data12Panel, "Data12Panel"},
      {Data2Panel, "Data2Panel"},
      {Data22Panel, "Data22Panel"},
      {BattPanel1, "BattPanel1"},
      {BattPanel2, "BattPanel2"},
      {StatusBar1, "StatusBar1"},
      {StatusLabel, "StatusLabel"},
      {DrawGrid1, "DrawGrid1"},
      {HideButton, "HideButton"},
      {HideCancelButton, "HideCancelButton"},
      {Analysis, "Analysis"},
      {F1, "F1"},
      {H1, "H1"},
      {O1, "O1"},
      {S1, "S1"},
      {E1, "E1"},
      {R1, "R1"},
      {U1, "U1"},
      {P1, "P1"},
      {X1, "X1"},
      {H2, "H2"},
      {A1, "A1"},
  });
}
