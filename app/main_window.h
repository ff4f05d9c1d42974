#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>

#include "files/export_format.h"

class QAction;
class QBoxLayout;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QTabWidget;
class LiveFeedControls;
class LiveStatusLine;
class MarkControls;
class AnalysisPanel;
class ChartController;
struct ChartWidgets;
class CellGrid;
class MonitoringGrid;
class ChartCanvas;
class AboutDialog;
class ConnectionDialog;
class SearchIndicator;
class WindowPrinter;
struct Printout;
class RecentFilesMenu;
class MainWindowView;
struct AppContext;
class Program;

// What the Start button does when clicked: start a measurement or end the one running.
enum class StartButtonRole { Start, End };

// The main window: it owns the widgets of the tabs and the menus, and forwards every event to the
// subsystem that handles it.
class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  // Shows `program`'s record, measurement and sensors nearby; `context` holds the window's settings file.
  MainWindow(Program &program, AppContext &context, QWidget *parent = nullptr);
  ~MainWindow() override;

  // The Connection Settings dialog, which hands the operator's choices to measurement control: `make`
  // gives it the first time a scan's end asks for it.
  void setConnectionDialog(std::function<ConnectionDialog *()> make);

  // The buttons and menus (main_window_measurement.cpp, main_window_records.cpp).
  void toggleMeasurement();
  void markEvent();
  void stopOrCloseUpload();  // the upload panel's Cancel, then OK
  void save();
  void open();
  // Opens `path` as File > Open opens the file chosen (the program's argument, a file dropped on the
  // window).
  void openMeasurementFile(const QString &path);
  // File > Export > SNIRF…, EDF+…, FIT…
  void exportRecordAs(ExportFormat format);
  void exportReport();  // File > Export Report (PDF), main_window_analysis.cpp
  void showManual();
  // Colours, titles and visibility of the read-outs for the chosen quantity and channel.
  void styleReadouts();

  // Analysis tab (main_window_analysis.cpp): shown when a record is in memory and no measurement runs
  void setAnalysisAvailable(bool noMeasurement);

  StartButtonRole startButtonRole() const { return startRole; }
  WindowPrinter &windowPrinter() { return *printer; }

  Program &program;
  AppContext &context;

  // The chart, its controls and panels: repaint requests, scroll-bar set-up, styleReadouts.
  ChartController *chart = nullptr;
  LiveStatusLine *liveStatus = nullptr;

  // Opens a document in the system's viewer; false when that fails.
  std::function<bool(const QString &)> openDocument;
  QString helpDocument;  // the manual, beside the program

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

  // The widgets, menus and actions, found by their object names from outside
  // (main_window_object_names.cpp).
  QTabWidget *tabs;
  // Measurement tab
  QWidget *measurementTab;
  QPushButton *startButton, *eventButton;
  QGroupBox *averageGroup, *scalingGroup, *quantityGroup, *motionGroup, *channelGroup;
  QComboBox *averageBox, *scalingBox, *quantityBox, *motionBox;
  QPushButton *channelButton;
  QLabel *channel1Info, *channel2Info;  // each channel's sensor and times
  QWidget *chartFrame;
  ChartCanvas *chartCanvas;
  QScrollBar *chartScrollBar;
  QLabel *messageBar, *secondMessageBar;  // over the chart
  QWidget *uploadPanel;                   // over the chart
  QLabel *uploadStateLabel, *uploadCountLabel, *uploadFileLabel;
  QProgressBar *uploadProgress;
  QPushButton *uploadPanelButton;
  QLabel *stO2Caption, *hbCaption;
  QLabel *stO2Readout1, *stO2Readout2, *hbReadout1, *hbReadout2;
  QLabel *batteryReadout1, *batteryReadout2;
  QLabel *liveStatusLabel;           // the live line of a measurement, check or upload
  QLabel *cursorReadout;             // the cursors' times and differences, under the chart
  SearchIndicator *searchIndicator;  // the status bar's word and bar while Start searches for sensors
  // Monitoring tab
  QWidget *monitoringTab;
  CellGrid *monitoringGrid;
  QPushButton *hideButton, *unhideButton;
  MonitoringGrid *monitoring;  // the grid's cells, selection and hiding
  // Analysis tab
  AnalysisPanel *analysisTab;
  // Menus
  QMenu *fileMenu, *recentMenu, *exportMenu, *editMenu, *settingsMenu, *helpMenu;
  QAction *openAction, *saveAction, *exportSnirfAction, *exportEdfAction, *exportFitAction, *reportAction,
      *printSetupAction, *printAction, *exitAction, *manualAction, *aboutAction;
  QAction *eventAction;  // F5 and Space while the Event button is enabled
  // The jumps in Edit and View's zoom of the chart's time axis (main_window_navigation.cpp).
  QMenu *viewMenu;
  QAction *goToMarkAction, *goToTimeAction, *zoomInAction, *zoomOutAction, *wholeRecordAction;
  // Settings > Live feed… and the feed's part of the status line.
  LiveFeedControls *liveFeed;
  RecentFilesMenu *recentFiles;  // File > Open Recent
  // The marks' right-click menu, undo, preset keys and Settings > Mark presets…
  MarkControls *markControls;

  AboutDialog *aboutDialog = nullptr;            // made when first shown
  ConnectionDialog *connectionDialog = nullptr;  // once a scan has asked for it

  void keepDesignSizes();
  void buildMeasurementTab();
  QBoxLayout *buildControlRow();
  QWidget *buildChartArea();
  void buildChartOverlays();
  QBoxLayout *buildReadoutColumn();
  void buildMonitoringTab();
  void buildAnalysisTab();
  void buildMenus();
  void buildShortcuts();     // main_window_keys.cpp
  void buildMarkControls();  // main_window_marks.cpp
  void buildNavigation();    // main_window_navigation.cpp
  void goToMark();
  void goToTime();
  void showChartAt(int row);  // the Measurement tab's chart at a row, the cursor on it
  void wireSession();
  void wireDiscovery();
  ConnectionDialog *ensureConnectionDialog();
  std::function<ConnectionDialog *()> makeConnectionDialog;
  void nameWidgets();
  void setUpStartState();
  void applyStoredSettings();
  void writeSettings();
  void finishOpen();
  void finishOpenOf(const QString &path);  // a file read in, which the recent files remember
  void offerExports();
  bool mayClose();
  Printout printout() const;  // main_window_print.cpp

  std::unique_ptr<WindowPrinter> printer;
  std::unique_ptr<MainWindowView> windowView;
  StartButtonRole startRole = StartButtonRole::Start;
  bool shownOnce = false;
};
