/*
 * Builds the main window and joins it to the Program object, which holds the record, the settings
 * and the devices. The constructor drives everything: each build method creates widgets, stores
 * them in members and lays them out, and later steps use those members directly, so the order of
 * the calls matters. The widgets come first, then the start state, then the connections to the
 * session and the discovery cycle. From there on the window works through signals: actions and tab
 * changes call into the program, and the discovery cycle updates the monitoring grid or asks for
 * the connection dialog.
 */
#include "app/main_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/about_dialog.h"
#include "app/app_context.h"
#include "app/live_feed_controls.h"
#include "app/live_status_line.h"
#include "app/main_window_view.h"
#include "app/recent_files_menu.h"
#include "app/search_indicator.h"
#include "app/window_printer.h"
#include "ble/discovery_cycle.h"
#include "control/program.h"
#include "dialogs/connection_dialog.h"
#include "files/settings/install_layout.h"
#include "files/settings/settings_file.h"
#include "ui/operator.h"
#include "view/cell_grid.h"
#include "view/chart_canvas.h"
#include "view/chart_controller.h"
#include "view/elided_label.h"
#include "view/monitoring_grid.h"
#include "view/window_style.h"

namespace {

// A part that comes and goes with the measurement keeps its place, so that the others do not move.
void keepPlaceWhenHidden(QWidget *w) {
  // sizePolicy() returns a copy, so the changed policy has to be set back on the widget.
  QSizePolicy policy = w->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  w->setSizePolicy(policy);
}

// A view selector: a drop-down list in a titled group. The group is as wide as it was designed
// unless its texts need more.
QGroupBox *selectorGroup(const QString &caption, QComboBox *&box, const QStringList &items,
                         const QString &hint) {
  auto *group = new QGroupBox(caption);
  // Horizontally the size hint is a lower limit, so a longer translation widens the group instead
  // of being cut off; the height stays at the hint.
  group->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
  keepPlaceWhenHidden(group);
  // `box` refers to the caller's pointer, so the new list is handed back through it while the
  // group is the return value.
  box = new QComboBox;
  box->addItems(items);
  box->setToolTip(hint);
  // "Accelerometer" fits its group in a narrower face where the platform has one.
  QFont narrow = box->font();
  narrow.setStretch(QFont::Condensed);
  box->setFont(narrow);
  auto *layout = new QVBoxLayout(group);
  layout->setContentsMargins(6, 4, 6, 6);
  layout->addWidget(box);
  return group;
}

}  // namespace

MainWindow::MainWindow(Program &program, AppContext &context, QWidget *parent)
    : QMainWindow(parent), program(program), context(context) {
  setWindowTitle(QStringLiteral("Kelvra"));
  setAcceptDrops(true);
  setFont(programFont());

  tabs = new QTabWidget(this);
  tabs->setDocumentMode(true);
  tabs->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 200px; min-height: 22px; }"));
  setCentralWidget(tabs);

  statusBar()->setSizeGripEnabled(false);
  liveStatusLabel = new QLabel;
  statusBar()->addWidget(liveStatusLabel, 1);
  searchIndicator = new SearchIndicator(*statusBar(), program.clock(), this);

  buildMeasurementTab();
  // The controller is handed this window's chart widgets, so the measurement tab has to be built
  // before it.
  chart = new ChartController(ChartWidgets::of(*this), program.store(), program.activity(),
                              program.settings(), program.view(), this);
  buildMonitoringTab();
  buildMenus();
  buildAnalysisTab();
  buildShortcuts();
  buildMarkControls();
  buildNavigation();

  // Uses controls from both tabs and the menus, so it follows the build methods. It also settles
  // the settings file's name, which startFromSettings reads on the next line.
  setUpStartState();
  liveFeed->startFromSettings();
  liveStatus = new LiveStatusLine(*this, *liveStatusLabel, program.store(), program.settings(),
                                  program.activity(), this);
  wireSession();
  wireDiscovery();
  // The size the window was designed at; it shrinks as far as its parts allow, so that it fits a
  // small screen with the window manager's title bar, and gives a larger one to the chart.
  keepDesignSizes();
  // 541 is the height without the menu bar, whose own height depends on font and style: a bar 22
  // high gives a window of 1008 by 563.
  resize(1008, 541 + menuBar()->sizeHint().height());
  nameWidgets();
}

// Defined here, where WindowPrinter is a complete type, as destroying the printer's
// std::unique_ptr requires.
MainWindow::~MainWindow() = default;

// Reaches widgets of the control row, the monitoring tab and the upload panel, so it can run only
// after all of them have been made.
void MainWindow::keepDesignSizes() {
  for (QPushButton *button : {startButton, eventButton}) keepDesignSize(button, {75, 36});
  keepDesignSize(averageGroup, {105, 0});
  keepDesignSize(scalingGroup, {105, 0});
  keepDesignSize(quantityGroup, {99, 0});
  keepDesignSize(motionGroup, {111, 0});
  keepDesignSize(channelGroup, {100, 0});
  keepDesignSize(channelButton, {60, 0});
  for (QPushButton *button : {hideButton, unhideButton}) keepDesignSize(button, {75, 0});
  keepDesignSize(uploadPanelButton, {75, 41});
  // Comes after the button has its size, so that the panel is fitted around the final button.
  uploadPanel->adjustSize();
}

void MainWindow::buildMeasurementTab() {
  measurementTab = new QWidget;
  tabs->addTab(measurementTab, tr("Measurement"));
  auto *page = new QVBoxLayout(measurementTab);
  page->setContentsMargins(16, 8, 10, 3);
  page->setSpacing(3);
  page->addLayout(buildControlRow());
  auto *middle = new QHBoxLayout;
  middle->setSpacing(14);
  // Only the chart has a stretch factor, so it takes the width that the read-out column leaves.
  middle->addWidget(buildChartArea(), 1);
  middle->addLayout(buildReadoutColumn());
  // The same holds for the height: the control row keeps its own and this row gets the rest.
  page->addLayout(middle, 1);
}

QBoxLayout *MainWindow::buildControlRow() {
  auto *row = new QHBoxLayout;
  row->setSpacing(7);
  // Start and Event share this form: as wide as the text needs, fixed in height, and keeping their
  // place while hidden so that the groups to their right do not shift.
  auto bigButton = [](const QString &text, const QString &hint) {
    auto *button = new QPushButton(text);
    button->setToolTip(hint);
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    keepPlaceWhenHidden(button);
    return button;
  };
  startButton = bigButton(tr("Start"), tr("Connect to the device"));
  eventButton = bigButton(tr("Event"), tr("Input event"));
  row->addSpacing(2);
  row->addWidget(startButton, 0, Qt::AlignBottom);
  row->addSpacing(12);
  row->addWidget(eventButton, 0, Qt::AlignBottom);
  row->addSpacing(6);

  averageGroup = selectorGroup(
      tr("Moving avg."), averageBox,
      {tr("none"), tr("3 points"), tr("5 points"), tr("7 points"), tr("9 points"), tr("11 points")},
      tr("Select averaging points"));
  scalingGroup = selectorGroup(tr("Scaling"), scalingBox, {"x0.25", "x0.5", "x1", "x2", "x4"},
                               tr("Select vertical axis scaling for Hb"));
  quantityGroup =
      selectorGroup(tr("Disp. Data"), quantityBox, {"OXHb", "DXHb", "TOHb"}, tr("Select a display item"));
  motionGroup =
      selectorGroup(tr("Disp. Sensor"), motionBox, {tr("none"), tr("Accelerometer"), tr("Gyroscope")},
                    tr("Select display sensor data"));
  channelGroup = new QGroupBox(tr("CH Select"));
  channelGroup->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
  channelButton = new QPushButton(QStringLiteral("CH1"));
  channelButton->setToolTip(tr("Select highlight channel"));
  auto *channelLayout = new QHBoxLayout(channelGroup);
  channelLayout->setContentsMargins(6, 4, 6, 6);
  channelLayout->addWidget(channelButton, 0, Qt::AlignHCenter);
  for (QGroupBox *group : {averageGroup, scalingGroup, quantityGroup, motionGroup, channelGroup})
    row->addWidget(group);
  row->addSpacing(1);

  // The sensor and start time of each channel: a long line, so a narrower face where the platform
  // has one; it takes the rest of the row and ends in "…" rather than widen the window.
  QFont infoFont = font();
  infoFont.setStretch(QFont::Condensed);
  auto *info = new QVBoxLayout;
  info->setSpacing(7);
  // The loop runs over the addresses of the members, so each pass creates a label and stores it in
  // the window's own pointer.
  for (QLabel **label : {&channel1Info, &channel2Info}) {
    *label = new ElidedLabel;
    (*label)->setFont(infoFont);
    (*label)->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    keepPlaceWhenHidden(*label);
    info->addWidget(*label);
  }
  info->addStretch(1);
  // The only stretch factor in the row; the buttons and groups before it stay at the width they
  // ask for.
  row->addLayout(info, 1);
  return row;
}

QWidget *MainWindow::buildChartArea() {
  QFrame *frame = whitePanel();
  // The chart gives way first when the window shrinks, and this is the least it is left with.
  frame->setMinimumSize(400, 300);
  chartFrame = frame;

  auto *layout = new QVBoxLayout(chartFrame);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(0);
  chartCanvas = new ChartCanvas;
  chartScrollBar = new QScrollBar(Qt::Horizontal);
  chartScrollBar->setMinimum(0);
  chartScrollBar->setPageStep(1);
  chartScrollBar->hide();
  emphasiseThumb(chartScrollBar);
  cursorReadout = new QLabel;
  cursorReadout->setWordWrap(true);
  cursorReadout->setContentsMargins(20, 0, 20, 0);
  cursorReadout->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Neither the read-out nor the scroll bar goes through keepPlaceWhenHidden, so while they are
  // hidden the chart canvas takes their height, and it gets shorter when one of them appears.
  cursorReadout->hide();
  layout->addWidget(chartCanvas, 1);
  layout->addWidget(cursorReadout);
  layout->addWidget(chartScrollBar);
  // Must follow the creation of the chart canvas, on which the overlays' layout is installed.
  buildChartOverlays();
  return chartFrame;
}

// The message bars and the upload panel float over the chart, centred in it by a layout of their own.
void MainWindow::buildChartOverlays() {
  // Two lines of text in a bar, or one bar twice as high.
  const int barHeight = std::max(32, 2 * fontMetrics().lineSpacing() + 6);
  // A line spacing of 13 gives the least height, 2 * 13 + 6 = 32, and one of 20 gives 46. The
  // width stays at 177 up to an average character width of 11 (16 * 11 = 176) and becomes 192 at
  // 12.
  const int barWidth = std::max(177, 16 * fontMetrics().averageCharWidth());
  auto messageBar = [&] {
    auto *bar = new QLabel;
    bar->setFixedSize(barWidth, barHeight);
    bar->setAlignment(Qt::AlignCenter);
    bar->setWordWrap(true);
    bar->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bar->setAutoFillBackground(true);
    bar->setStyleSheet(QStringLiteral("background-color: rgb(255,0,0);"));
    bar->hide();
    return bar;
  };
  // The local lambda has the same name as the member and hides it, so the member needs `this->`
  // here and below.
  this->messageBar = messageBar();
  secondMessageBar = messageBar();

  auto *panel = new QFrame;
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setAutoFillBackground(true);
  panel->setBackgroundRole(QPalette::Button);
  uploadPanel = panel;
  auto centred = [] {
    auto *label = new QLabel;
    label->setAlignment(Qt::AlignCenter);
    return label;
  };
  uploadStateLabel = centred();
  uploadCountLabel = centred();
  uploadProgress = new QProgressBar;
  uploadProgress->setRange(0, 100);
  uploadProgress->setMinimumWidth(241);
  uploadFileLabel = centred();
  uploadPanelButton = new QPushButton(QStringLiteral("OK"));
  auto *layout = new QVBoxLayout(uploadPanel);
  layout->setContentsMargins(8, 10, 8, 8);
  layout->setSpacing(6);
  layout->addWidget(uploadStateLabel);
  layout->addWidget(uploadCountLabel);
  layout->addWidget(uploadProgress, 0, Qt::AlignHCenter);
  layout->addWidget(uploadFileLabel);
  layout->addWidget(uploadPanelButton, 0, Qt::AlignHCenter);
  uploadPanel->setMinimumWidth(285);
  uploadPanel->hide();

  // One bar twice as high, or two bars one above the other (DataPanels), in the chart's middle.
  auto *bars = new QVBoxLayout;
  // Without spacing, two visible bars touch and read as one block. A hidden bar takes no room, so
  // a single visible one is centred by itself.
  bars->setSpacing(0);
  bars->addWidget(this->messageBar);
  bars->addWidget(secondMessageBar);
  // Installing the layout on the canvas makes the bars and the panel its children, so they move
  // with the chart. Both go into cell (0, 0), where they may overlap; each is centred without
  // regard to the other.
  auto *overlays = new QGridLayout(chartCanvas);
  overlays->setContentsMargins(0, 0, 0, 0);
  overlays->addLayout(bars, 0, 0, Qt::AlignCenter);
  overlays->addWidget(uploadPanel, 0, 0, Qt::AlignCenter);
}

QBoxLayout *MainWindow::buildReadoutColumn() {
  QFont big = font();
  big.setPixelSize(48);
  big.setBold(true);
  // The channel's mark in the top right corner of a read-out.
  auto channelMark = [this](QLabel *readout, const QString &text) {
    // The mark is a separate label because a QLabel draws its text in one font and one alignment,
    // and the read-out's text is already large and centred.
    auto *mark = new QLabel(text);
    // Without a font of its own the mark would inherit the 48 pixel bold one of the read-out it
    // sits in.
    mark->setFont(font());
    // Lets mouse events over the mark reach the read-out beneath it.
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A layout inside a label: the label still draws its own text, and the layout only places the
    // mark on top. The read-outs have fixed sizes, so the mark cannot change them.
    auto *corner = new QVBoxLayout(readout);
    corner->setContentsMargins(0, 2, 4, 0);
    corner->addWidget(mark, 0, Qt::AlignRight | Qt::AlignTop);
  };
  auto readout = [&](const QString &caption, const QString &channel) {
    auto *label = new QLabel(caption);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(big);
    label->setFixedSize(120, 71);
    // A read-out hidden for one channel leaves a gap instead of pulling the ones below it upwards.
    keepPlaceWhenHidden(label);
    channelMark(label, channel);
    return label;
  };
  auto caption = [](const QString &text) {
    auto *label = new QLabel(text);
    label->setFixedWidth(120);
    keepPlaceWhenHidden(label);
    return label;
  };
  auto battery = [&](const QString &channel) {
    auto *label = new QLabel;
    label->setFixedSize(80, 30);
    // The voltage keeps left of the channel mark in the top right corner.
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setIndent(7);
    label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    label->setAutoFillBackground(true);
    label->setStyleSheet(QStringLiteral("background-color: rgb(0,255,0);"));
    keepPlaceWhenHidden(label);
    channelMark(label, channel);
    return label;
  };
  stO2Caption = caption(QStringLiteral("StO2[%]"));
  stO2Readout1 = readout(QStringLiteral("00"), QStringLiteral("(1)"));
  stO2Readout2 = readout(QStringLiteral("00"), QStringLiteral("(2)"));
  hbCaption = caption(QStringLiteral("TOHb[mM]"));
  hbReadout1 = readout(QStringLiteral(".00"), QStringLiteral("(1)"));
  hbReadout2 = readout(QStringLiteral(".00"), QStringLiteral("(2)"));
  batteryReadout1 = battery(QStringLiteral("(1)"));
  batteryReadout2 = battery(QStringLiteral("(2)"));

  auto *column = new QVBoxLayout;
  column->setSpacing(3);
  column->addSpacing(3);
  column->addWidget(stO2Caption);
  column->addWidget(stO2Readout1);
  column->addWidget(stO2Readout2);
  column->addSpacing(6);
  column->addWidget(hbCaption);
  column->addWidget(hbReadout1);
  column->addWidget(hbReadout2);
  // Takes up the spare height, which keeps the read-outs at the top and pushes the batteries to
  // the bottom.
  column->addStretch(1);
  // A battery is 80 wide in a column of 120, so it is aligned to the right edge and leaves 40 free
  // on its left.
  for (QLabel *battery : {batteryReadout1, batteryReadout2}) column->addWidget(battery, 0, Qt::AlignRight);
  column->addSpacing(2);
  return column;
}

void MainWindow::buildMonitoringTab() {
  monitoringTab = new QWidget;
  // Being added second gives this tab the index 1, which wireDiscovery compares with; a tab put in
  // before it would break that test.
  tabs->addTab(monitoringTab, tr("Monitoring"));
  monitoringGrid = new CellGrid({123, 100, 100, 100, 100, 100}, 7, 30, 5);
  hideButton = new QPushButton(tr("Hide"));
  unhideButton = new QPushButton(tr("Unhide"));
  auto *buttons = new QHBoxLayout;
  buttons->setSpacing(16);
  buttons->addStretch(1);
  buttons->addWidget(hideButton);
  buttons->addWidget(unhideButton);
  auto *gridAndButtons = new QVBoxLayout;
  gridAndButtons->setSpacing(18);
  gridAndButtons->addWidget(monitoringGrid);
  gridAndButtons->addLayout(buttons);
  gridAndButtons->addStretch(1);
  // The grid grows with the window, two thirds of its width, and draws its cells larger.
  auto *page = new QHBoxLayout(monitoringTab);
  page->setContentsMargins(48, 40, 48, 12);
  page->addLayout(gridAndButtons, 2);
  page->addStretch(1);

  // MonitoringGrid works on the CellGrid made above and on the program's devices. The two buttons
  // call it directly and need no slot in the window.
  monitoring = new MonitoringGrid(*monitoringGrid, program.devices(), this);
  connect(hideButton, &QPushButton::clicked, monitoring, &MonitoringGrid::hideSelected);
  connect(unhideButton, &QPushButton::clicked, monitoring, &MonitoringGrid::unhideAll);
}

void MainWindow::wireDiscovery() {
  // A program may come without a discovery cycle. Nothing is connected then, and the window works
  // without the search indicator's updates and the dialog requests.
  DiscoveryCycle *discovery = program.discovery();
  if (!discovery) return;
  connect(discovery, &DiscoveryCycle::gridSelectionParked, monitoring, &MonitoringGrid::parkSelection);
  // QWidget::update has several overloads, so the one without arguments is picked by name. It only
  // schedules a repaint, so a burst of changes can end in a single one.
  connect(discovery, &DiscoveryCycle::gridChanged, monitoringGrid, qOverload<>(&QWidget::update));
  connect(discovery, &DiscoveryCycle::connectionSearchChanged, searchIndicator,
          &SearchIndicator::setSearching);
  connect(discovery, &DiscoveryCycle::connectionDialogRequested, this, [this](const QStringList &items) {
    // The dialog is obtained only when sensors are to be offered. It gets the list before exec(),
    // which blocks until the user closes it; without a dialog the request is dropped.
    ConnectionDialog *dialog = ensureConnectionDialog();
    if (!dialog) return;
    dialog->offerSensors(items);
    dialog->exec();
  });
  // The new state is set before onTabChanged runs, so the cycle reacts with the right tab in mind.
  // The connection is made after setUpStartState has selected the first tab, so that selection
  // does not trigger it. With `discovery` as context it ends when the cycle is destroyed.
  connect(tabs, &QTabWidget::currentChanged, discovery, [discovery](int index) {
    discovery->setMonitoringActive(index == 1);
    discovery->onTabChanged();
  });
}

void MainWindow::buildMenus() {
  fileMenu = menuBar()->addMenu(tr("File(&F)"));
  openAction = fileMenu->addAction(tr("Open(&O)"));
  recentMenu = fileMenu->addMenu(tr("Open Recent(&R)"));
  // A file chosen from the recent list goes through openMeasurementFile, the method that also
  // serves a dropped file and one named on the command line.
  recentFiles = new RecentFilesMenu(*fileMenu, *recentMenu, *openAction, program.op(), context.iniFileName,
                                    [this](const QString &path) { openMeasurementFile(path); });
  saveAction = fileMenu->addAction(tr("Save(&S)"));
  exportMenu = fileMenu->addMenu(tr("Export(&E)"));
  exportSnirfAction = exportMenu->addAction(tr("SNIRF…"));
  exportEdfAction = exportMenu->addAction(tr("EDF+…"));
  exportFitAction = exportMenu->addAction(tr("FIT…"));
  reportAction = fileMenu->addAction(tr("Export Report (PDF)..."));
  fileMenu->addSeparator();
  printSetupAction = fileMenu->addAction(tr("Print Setup(&U)"));
  printAction = fileMenu->addAction(tr("Print(&P)"));
  fileMenu->addSeparator();
  exitAction = fileMenu->addAction(tr("Exit(&X)"));
  editMenu = menuBar()->addMenu(tr("Edit(&E)"));
  settingsMenu = menuBar()->addMenu(tr("Settings(&S)"));
  // Adds its entry to the Settings menu and its label to the status bar, so both have to exist by
  // now. It is also what the constructor starts the feed through.
  liveFeed = new LiveFeedControls(program, context, *settingsMenu, *this);
  helpMenu = menuBar()->addMenu(tr("Help(&H)"));
  manualAction = helpMenu->addAction(tr("Help(&H)"));
  aboutAction = helpMenu->addAction(tr("About(&A)"));
  connect(exitAction, &QAction::triggered, this, &QWidget::close);
  // The About box is made when first asked for, not at every start.
  connect(aboutAction, &QAction::triggered, this, [this] {
    // The window is the box's parent and deletes it; until then the same box is shown again on
    // each request.
    if (!aboutDialog) aboutDialog = new AboutDialog(this);
    aboutDialog->exec();
  });
  // The printer gets a callback rather than a finished page, so the printout is made from what the
  // window holds when it is called for.
  printer = std::make_unique<WindowPrinter>(*this, program.op(), context.iniFileName,
                                            [this] { return printout(); });
  connect(printSetupAction, &QAction::triggered, this, [this] { printer->printSetup(); });
  connect(printAction, &QAction::triggered, this, [this] { printer->print(); });
  // showManual goes through these two members, so setting either to something else changes how, or
  // which, document Help opens.
  openDocument = openHelpDocument;
  helpDocument = helpDocumentPath();
  connect(manualAction, &QAction::triggered, this, &MainWindow::showManual);
}

void MainWindow::setUpStartState() {
  // A name set before the window was made is kept, which lets a test use a settings file of its
  // own.
  if (context.iniFileName.isEmpty())
    context.iniFileName = settings_file::iniFileNameFor(QCoreApplication::applicationFilePath());
  // Has to be set before the data folder is worked out, since defaultDataFolder takes it as an
  // argument.
  context.appDir = QDir::currentPath();
  program.files().dataDir =
      install_layout::defaultDataFolder(QCoreApplication::applicationFilePath(), context.appDir,
                                        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
  QDir().mkpath(program.files().dataDir);  // a folder that cannot be made is not reported

  // There is no measurement at the start, so there is nothing to mark, highlight or save yet.
  eventButton->setEnabled(false);
  channelButton->setEnabled(false);
  saveAction->setEnabled(false);
  offerExports();

  // The palette is copied, changed in one colour and set back, so the caption's other colours stay
  // as they were.
  QPalette fuchsia = stO2Caption->palette();
  fuchsia.setColor(QPalette::WindowText, QColor(255, 0, 255));
  stO2Caption->setPalette(fuchsia);
  averageBox->setCurrentIndex(0);
  // Index 2 is "x1" in the list given to scalingGroup, so the haemoglobin axis starts unscaled;
  // index 0 above is "none", no averaging.
  scalingBox->setCurrentIndex(2);
  channel1Info->clear();
  channel2Info->clear();
  // Both keep their place in the column while hidden, so showing a battery later moves nothing.
  batteryReadout1->hide();
  batteryReadout2->hide();
  program.store().resetForStartUp();

  tabs->setCurrentIndex(0);
  monitoring->parkSelection();
}

void MainWindow::showManual() {
  // openDocument reports whether a program took the file. Only a failure goes on to the beep and a
  // message.
  if (openDocument(helpDocument)) return;
  program.op().beep();
  // Tells the two causes apart: if the manual is there, a viewer is lacking, and the message gives
  // the path in the system's own notation so that the user can open it by hand.
  if (QFileInfo(helpDocument).isFile())
    program.op().showError(tr("No program to open PDF files was found. The manual is at %1.")
                               .arg(QDir::toNativeSeparators(helpDocument)));
  else
    program.op().showError(tr("Help file not found."));
}
