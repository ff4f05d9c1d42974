#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>

#include "files/export_format.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QStatusBar;
class QTabWidget;
class Anchors;
class LiveFeedControls;
class LiveStatusLine;
class AnalysisPanel;
class ChartController;
struct ChartWidgets;
class DrawGrid;
class MonitoringGrid;
class PaintBox;
class TForm2;
class TForm3;
class WindowPrinter;
class MainWindowView;
struct AppContext;
class Program;

// The main window: it owns the widgets of both tabs and the menus, and forwards
// every event to the subsystem that handles it.
class TForm1 : public QMainWindow {
  Q_OBJECT
 public:
  // Shows `program`'s record, measurement and sensors nearby; `context` holds the window's settings file.
  TForm1(Program &program, AppContext &context, QWidget *parent = nullptr);
  ~TForm1() override;

  // The Connection Settings dialog, which hands the operator's choices to measurement control: `make`
  // gives it the first time a scan's end asks for it.
  void setConnectionDialog(std::function<TForm3 *()> make);

  void toggleMeasurement();
  void markEvent();
  void acknowledgeUpload();
  void S1Click();
  void O1Click();
  // Opens `path` as File > Open opens the file chosen (the program's argument, a file dropped on the
  // window).
  void openMeasurementFile(const QString &path);
  // File > Export > SNIRF…, EDF+…, FIT…
  void exportRecordAs(ExportFormat format);
  void SetDataPanel();

  Program &program;
  AppContext &Context;
  TForm2 *Form2 = nullptr;  // the About box, made when first shown
  TForm3 *Form3 = nullptr;  // once a scan has asked for it

  // Monitoring tab: the grid's selection and hiding.
  MonitoringGrid *Monitoring;

  // Analysis tab (tform1_analysis.cpp): shown when a record is in memory and no measurement runs
  void setAnalysisAvailable(bool noMeasurement);
  void R1Click();  // File > Export Report (PDF)

  // The chart, its controls and panels: repaint requests, scroll-bar set-up, SetDataPanel.
  ChartController *Chart = nullptr;

  LiveStatusLine *StatusLine;

  WindowPrinter &windowPrinter() { return *printer; }

  // Opens a document in the system's viewer; false when that fails.
  std::function<bool(const QString &)> openDocument;
  QString helpDocument;  // the manual, beside the program
  void H2Click();

 protected:
  void closeEvent(QCloseEvent *event) override;
  void showEvent(QShowEvent *event) override;
  // A measurement file dropped on the window opens (file_drop.cpp).
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dropEvent(QDropEvent *event) override;

 private:
  // The window's state is applied to its widgets here, and the chart picks its widgets out.
  friend class MainWindowView;
  friend struct ChartWidgets;

  // The widgets, menus and timer, found by their object names from outside (tform1_names.cpp).
  // Measurement tab
  QTabWidget *PageControl1;
  QWidget *TabSheet1;
  QWidget *TabSheet2;
  QPushButton *ConnectButton;
  QPushButton *EventButton;
  QGroupBox *GroupBox1, *GroupBox2, *GroupBox3, *GroupBox4, *GroupBox5;
  QComboBox *AveComboBox, *AmpComboBox, *DataComboBox, *SensorComboBox;
  QPushButton *CHselButton;
  QLabel *Info1Label, *Info2Label;
  QWidget *Panel1;
  PaintBox *PaintBox1;
  QScrollBar *ScrollBar1;
  QLabel *MsgPanel, *SubMsgPanel;
  QWidget *UploadPanel;
  QLabel *stateText, *progressText, *createdText;
  QProgressBar *UploadProgressBar;
  QPushButton *UploadOkButton;
  QLabel *Data1NameLabel, *Data2NameLabel;
  QLabel *Data1Panel, *Data12Panel, *Data2Panel, *Data22Panel;
  QLabel *BattPanel1, *BattPanel2;
  QStatusBar *StatusBar1;
  QLabel *StatusLabel;  // the live line of a measurement, check or upload

  // Monitoring tab
  DrawGrid *DrawGrid1;
  QPushButton *HideButton, *HideCancelButton;

  // Analysis tab
  AnalysisPanel *Analysis;

  // Menus
  QMenu *F1, *H1, *exportMenu;
  // Settings > Live feed… and the feed's part of the status line.
  LiveFeedControls *liveFeed;
  QAction *O1, *S1, *E1, *R1, *U1, *P1, *X1, *H2, *A1;
  QAction *exportEdfAction, *exportFitAction;

  void buildMeasurementTab();
  void buildChartArea();
  void buildDataPanels();
  void buildMonitoringTab();
  void buildAnalysisTab();
  void buildMenus();
  void wireSession();
  void wireDiscovery();
  TForm3 *connectionDialog();
  std::function<TForm3 *()> makeConnectionDialog;
  void nameWidgets();
  void setUpStartState();
  void applyStoredSettings();
  void writeSettings();
  void finishOpen();
  bool FormCloseQuery();

  std::unique_ptr<WindowPrinter> printer;
  std::unique_ptr<MainWindowView> windowView;
  Anchors *measurementAnchors = nullptr;
  bool shownOnce = false;
};

// The button "tag" the program keeps its states in.
int tagOf(const QObject *object);
void setTag(QObject *object, int tag);
