/*
 * Builds the main window with its tabs, menus and status bar, and wires it to the chart, the
 * sensor search and the manual. The constructor does this in one pass, and later steps use members
 * that earlier ones set, so its calls cannot be freely reordered. Widgets of the Measurement tab
 * sit at pixel positions meant for a page of TabSheetDesignSize; those that must follow the
 * window's size are also handed to Anchors. The record, the settings and the control objects are
 * reached through program, while Context carries the path of the settings file.
 */
#include "app/tform1.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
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

#include "app/anchors.h"
#include "app/app_context.h"
#include "app/live_feed_controls.h"
#include "app/live_status_line.h"
#include "app/main_window_style.h"
#include "app/main_window_view.h"
#include "app/tform2.h"
#include "app/window_printer.h"
#include "ble/discovery_cycle.h"
#include "control/program.h"
#include "dialogs/tform3.h"
#include "files/settings/install_layout.h"
#include "files/settings/settings_file.h"
#include "ui/operator.h"
#include "view/chart_controller.h"
#include "view/draw_grid.h"
#include "view/monitoring_grid.h"
#include "view/paint_box.h"

// The value is kept as a dynamic Qt property, so the object's class needs no member for it. An
// object that was never tagged yields an invalid QVariant, which toInt() turns into 0, the same as
// after setTag(object, 0).
int tagOf(const QObject *object) {
  return object->property("tag").toInt();
}
void setTag(QObject *object, int tag) {
  object->setProperty("tag", tag);
}

namespace {

// Size of a tab page when the window has its design client area of 1008 x 541.
constexpr QSize TabSheetDesignSize(1000, 492);

// Adding items to an empty box makes the first one current, so a list starts at index 0 until
// setUpStartState() or the stored settings choose another.
QComboBox *dropDownList(QWidget *parent, const QStringList &items, const QString &hint) {
  auto *box = new QComboBox(parent);
  box->addItems(items);
  box->setEditable(false);
  box->setToolTip(hint);
  return box;
}

// The groups share one row: top 8 plus height 58 ends at 66, just above the chart frame at 69.
QGroupBox *groupBox(QWidget *parent, const QString &caption, int x, int width) {
  auto *group = new QGroupBox(caption, parent);
  group->setGeometry(x, 8, width, 58);
  return group;
}

}  // namespace

TForm1::TForm1(Program &program, AppContext &context, QWidget *parent)
    : QMainWindow(parent), program(program), Context(context) {
  setWindowTitle(QStringLiteral("Kelvra"));
  setAcceptDrops(true);
  setFont(programFont());
  // Qt holds later resizes to this minimum, so the width of 1008 asked for at the end of the
  // constructor comes out as 1024.
  setMinimumSize(1024, 600);

  PageControl1 = new QTabWidget(this);
  PageControl1->setDocumentMode(true);
  PageControl1->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { width: 200px; height: 22px; }"));
  TabSheet1 = new QWidget;
  TabSheet2 = new QWidget;
  // No layout has sized the pages yet, and their children are about to be placed by fixed
  // coordinates, so the pages get their design size by hand.
  TabSheet1->resize(TabSheetDesignSize);
  TabSheet2->resize(TabSheetDesignSize);
  PageControl1->addTab(TabSheet1, tr("Measurement"));
  PageControl1->addTab(TabSheet2, tr("Monitoring"));
  setCentralWidget(PageControl1);

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setFixedHeight(19);
  StatusBar1->setSizeGripEnabled(false);
  setStatusBar(StatusBar1);
  StatusLabel = new QLabel(StatusBar1);
  // The stretch of 1 gives the label the free width of the bar; permanent widgets stay to its
  // right.
  StatusBar1->addWidget(StatusLabel, 1);

  // The order counts. The chart picks its widgets out of the finished Measurement tab. The
  // Analysis tab needs Chart for its view and R1 from buildMenus(), and as it is added last,
  // Monitoring keeps index 1, which wireDiscovery() tests for.
  buildMeasurementTab();
  Chart = new ChartController(ChartWidgets::of(*this), program.store(), program.activity(),
                              program.settings(), program.view(), this);
  buildMonitoringTab();
  buildMenus();
  buildAnalysisTab();

  // Needs the menus and the Monitoring grid, both of which it touches.
  setUpStartState();
  // Comes after setUpStartState(), which fills in Context.IniFileName if the caller left it empty.
  liveFeed->startFromSettings();
  StatusLine =
      new LiveStatusLine(*this, *StatusLabel, program.store(), program.settings(), program.activity(), this);
  // Uses StatusLine and the data folder, so both must be set by now.
  wireSession();
  wireDiscovery();
  resize(1008, 541 + menuBar()->sizeHint().height());
  // Comes last because it reads the member pointers as they are at this moment.
  nameWidgets();
}

// Defined here and not in the header, where WindowPrinter and MainWindowView are only declared:
// the unique_ptr members need the complete types to delete them.
TForm1::~TForm1() = default;

void TForm1::buildMeasurementTab() {
  measurementAnchors = new Anchors(TabSheet1);

  ConnectButton = new QPushButton(tr("Start"), TabSheet1);
  ConnectButton->setGeometry(18, 24, 75, 36);
  ConnectButton->setToolTip(tr("Connect to the device"));
  EventButton = new QPushButton(tr("Event"), TabSheet1);
  EventButton->setGeometry(112, 24, 75, 36);
  EventButton->setToolTip(tr("Input event"));

  GroupBox1 = groupBox(TabSheet1, tr("Moving avg."), 200, 105);
  AveComboBox = dropDownList(
      GroupBox1,
      {tr("none"), tr("3 points"), tr("5 points"), tr("7 points"), tr("9 points"), tr("11 points")},
      tr("Select averaging points"));
  GroupBox2 = groupBox(TabSheet1, tr("Scaling"), 312, 105);
  AmpComboBox =
      dropDownList(GroupBox2, {"x0.25", "x0.5", "x1", "x2", "x4"}, tr("Select vertical axis scaling for Hb"));
  GroupBox3 = groupBox(TabSheet1, tr("Disp. Data"), 424, 99);
  DataComboBox = dropDownList(GroupBox3, {"OXHb", "DXHb", "TOHb"}, tr("Select a display item"));
  GroupBox4 = groupBox(TabSheet1, tr("Disp. Sensor"), 530, 111);
  SensorComboBox = dropDownList(GroupBox4, {tr("none"), tr("Accelerometer"), tr("Gyroscope")},
                                tr("Select display sensor data"));
  for (QComboBox *box : {AveComboBox, AmpComboBox, DataComboBox, SensorComboBox}) {
    // "Accelerometer" must fit its group, whose place is fixed.
    QFont narrow = box->font();
    narrow.setStretch(QFont::Condensed);
    box->setFont(narrow);
    // Leaves 6 pixels on either side, so a group 105 wide holds a box of 93.
    box->setGeometry(6, 24, box->parentWidget()->width() - 12, 24);
  }
  GroupBox5 = groupBox(TabSheet1, tr("CH Select"), 648, 100);
  CHselButton = new QPushButton(QStringLiteral("CH1"), GroupBox5);
  CHselButton->setGeometry(20, 24, 60, 25);
  CHselButton->setToolTip(tr("Select highlight channel"));

  // The sensor and start time of each channel: a long line, so a narrower face where the
  // platform has one, reaching to the right edge of the window.
  QFont infoFont = font();
  infoFont.setStretch(QFont::Condensed);
  int y = 20;
  // Makes two rows at y 20 and 43, each 1000 - 756 = 244 wide. The loop runs over the addresses of
  // the members, so that it can set the pointers themselves.
  for (QLabel **label : {&Info1Label, &Info2Label}) {
    *label = new QLabel(TabSheet1);
    (*label)->setFont(infoFont);
    (*label)->setGeometry(756, y, TabSheetDesignSize.width() - 756, 16);
    measurementAnchors->add(*label, Anchors::Left | Anchors::Top | Anchors::Right);
    y += 23;
  }

  buildChartArea();
  buildDataPanels();
}

// The chart and its scroll bar share a layout. The message bars and the upload panel are children
// of PaintBox1 outside that layout, so they float over the drawing at fixed places and take no
// room from it.
void TForm1::buildChartArea() {
  Panel1 = new QFrame(TabSheet1);
  auto *frame = static_cast<QFrame *>(Panel1);
  frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  frame->setGeometry(16, 69, 840, 420);
  // Without this the white set in the palette below would not be painted.
  Panel1->setAutoFillBackground(true);
  QPalette white = Panel1->palette();
  white.setColor(QPalette::Window, Qt::white);
  Panel1->setPalette(white);
  measurementAnchors->add(Panel1, Anchors::Left | Anchors::Top | Anchors::Right | Anchors::Bottom);

  auto *layout = new QVBoxLayout(Panel1);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(0);
  PaintBox1 = new PaintBox(Panel1);
  ScrollBar1 = new QScrollBar(Qt::Horizontal, Panel1);
  ScrollBar1->setMinimum(0);
  ScrollBar1->setPageStep(1);
  ScrollBar1->hide();
  // The stretch gives the chart all spare height. A hidden widget takes no room in a layout, so
  // the chart fills the frame until the scroll bar is shown.
  layout->addWidget(PaintBox1, 1);
  layout->addWidget(ScrollBar1);

  auto messageBar = [this](int x, int y, int height) {
    auto *bar = new QLabel(PaintBox1);
    bar->setGeometry(x, y, 177, height);
    bar->setAlignment(Qt::AlignCenter);
    bar->setWordWrap(true);
    bar->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bar->setAutoFillBackground(true);
    bar->setStyleSheet(QStringLiteral("background-color: rgb(255,0,0);"));
    // A child hidden explicitly stays hidden when its parent is shown, so the bar waits until it
    // is asked for.
    bar->hide();
    return bar;
  };
  // The first bar ends at 72 + 64 = 136, which leaves 15 pixels before the second at 151.
  MsgPanel = messageBar(40, 72, 64);
  SubMsgPanel = messageBar(40, 151, 32);

  UploadPanel = new QFrame(PaintBox1);
  static_cast<QFrame *>(UploadPanel)->setFrameStyle(QFrame::Panel | QFrame::Raised);
  UploadPanel->setGeometry(312, 168, 285, 161);
  UploadPanel->setAutoFillBackground(true);
  UploadPanel->setBackgroundRole(QPalette::Button);
  // Lines are centred in the panel of 285: 8 + 269 + 8. The progress bar (22 + 241 + 22) and the
  // button (105 + 75 + 105) are centred by the same sum.
  auto centred = [this](int y) {
    auto *label = new QLabel(UploadPanel);
    label->setGeometry(8, y, 269, 16);
    label->setAlignment(Qt::AlignCenter);
    return label;
  };
  stateText = centred(12);
  progressText = centred(34);
  UploadProgressBar = new QProgressBar(UploadPanel);
  UploadProgressBar->setGeometry(22, 56, 241, 25);
  UploadProgressBar->setRange(0, 100);
  createdText = centred(88);
  UploadOkButton = new QPushButton(QStringLiteral("OK"), UploadPanel);
  UploadOkButton->setGeometry(105, 110, 75, 41);
  UploadPanel->hide();
}

void TForm1::buildDataPanels() {
  QFont big = font();
  big.setPixelSize(48);
  big.setBold(true);
  auto channelMark = [this](QWidget *panel, const QString &text) {
    auto *mark = new QLabel(text, panel);
    // Set explicitly, because a child label would otherwise inherit the 48-pixel bold font of its
    // data panel.
    mark->setFont(font());
    mark->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // Reads the panel's width, so the panel must have its geometry first. In a panel of 120 the
    // mark spans 94 to 116, in a battery panel of 80 it spans 54 to 76.
    mark->setGeometry(panel->width() - 26, 2, 22, 14);
    // Lets mouse events on the mark go to the panel under it.
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
  };
  auto dataPanel = [&](int y, const QString &caption, const QString &channel) {
    auto *panel = new QLabel(caption, TabSheet1);
    // The right edge is 870 + 120 = 990; the battery panels meet it with 910 + 80.
    panel->setGeometry(870, y, 120, 71);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(Qt::AlignCenter);
    panel->setFont(big);
    channelMark(panel, channel);
    measurementAnchors->add(panel, Anchors::Top | Anchors::Right);
    return panel;
  };
  auto nameLabel = [&](int y, const QString &caption) {
    auto *label = new QLabel(caption, TabSheet1);
    label->setGeometry(870, y, 120, 16);
    measurementAnchors->add(label, Anchors::Top | Anchors::Right);
    return label;
  };
  Data1NameLabel = nameLabel(72, QStringLiteral("StO2[%]"));
  Data1Panel = dataPanel(90, QStringLiteral("00"), QStringLiteral("(1)"));
  Data12Panel = dataPanel(164, QStringLiteral("00"), QStringLiteral("(2)"));
  Data2NameLabel = nameLabel(244, QStringLiteral("TOHb[mM]"));
  Data2Panel = dataPanel(262, QStringLiteral(".00"), QStringLiteral("(1)"));
  Data22Panel = dataPanel(336, QStringLiteral(".00"), QStringLiteral("(2)"));

  auto battPanel = [&](int y, const QString &channel) {
    auto *panel = new QLabel(TabSheet1);
    panel->setGeometry(910, y, 80, 30);
    // The voltage keeps left of the channel mark in the top right corner.
    panel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    panel->setIndent(7);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setAutoFillBackground(true);
    // A style sheet without a selector also reaches child widgets, so the channel mark gets the
    // same background.
    panel->setStyleSheet(QStringLiteral("background-color: rgb(0,255,0);"));
    channelMark(panel, channel);
    measurementAnchors->add(panel, Anchors::Bottom | Anchors::Right);
    return panel;
  };
  BattPanel1 = battPanel(418, QStringLiteral("(1)"));
  BattPanel2 = battPanel(454, QStringLiteral("(2)"));
}

void TForm1::buildMonitoringTab() {
  DrawGrid1 = new DrawGrid({123, 100, 100, 100, 100, 100}, 7, 30, TabSheet2);
  DrawGrid1->setGeometry(48, 40, 630, 158);
  HideButton = new QPushButton(tr("Hide"), TabSheet2);
  // Hide and Unhide end flush with the grid: 603 + 75 = 48 + 630 = 678.
  HideButton->setGeometry(512, 216, 75, 25);
  HideCancelButton = new QPushButton(tr("Unhide"), TabSheet2);
  HideCancelButton->setGeometry(603, 216, 75, 25);
  Monitoring = new MonitoringGrid(*DrawGrid1, program.devices(), this);
  connect(HideButton, &QPushButton::clicked, Monitoring, &MonitoringGrid::HideButtonClick);
  connect(HideCancelButton, &QPushButton::clicked, Monitoring, &MonitoringGrid::HideCancelButtonClick);
}

void TForm1::wireDiscovery() {
  DiscoveryCycle *discovery = program.discovery();
  // A program without discovery leaves the grid and the connection dialog unwired, and the rest of
  // the window works without them.
  if (!discovery) return;
  connect(discovery, &DiscoveryCycle::gridSelectionParked, Monitoring, &MonitoringGrid::parkSelection);
  // QWidget::update has several overloads; qOverload<>() picks the one without arguments.
  connect(discovery, &DiscoveryCycle::gridChanged, DrawGrid1, qOverload<>(&QWidget::update));
  connect(discovery, &DiscoveryCycle::connectionDialogRequested, this, [this](const QStringList &items) {
    TForm3 *dialog = connectionDialog();
    if (!dialog) return;
    // The sensors go in before exec(), which does not return until the dialog is closed.
    dialog->offerSensors(items);
    dialog->exec();
  });
  // With discovery as the context object, Qt drops the connection when discovery is destroyed, so
  // the captured pointer is not used after that.
  connect(PageControl1, &QTabWidget::currentChanged, discovery, [discovery](int index) {
    // The flag is set first, so that onTabChanged() already finds the new state.
    discovery->setMonitoringActive(index == 1);
    discovery->onTabChanged();
  });
}

void TForm1::buildMenus() {
  F1 = menuBar()->addMenu(tr("File(&F)"));
  O1 = F1->addAction(tr("Open(&O)"));
  S1 = F1->addAction(tr("Save(&S)"));
  exportMenu = F1->addMenu(tr("Export(&E)"));
  E1 = exportMenu->addAction(tr("SNIRF…"));
  exportEdfAction = exportMenu->addAction(tr("EDF+…"));
  exportFitAction = exportMenu->addAction(tr("FIT…"));
  R1 = F1->addAction(tr("Export Report (PDF)..."));
  F1->addSeparator();
  U1 = F1->addAction(tr("Print Setup(&U)"));
  P1 = F1->addAction(tr("Print(&P)"));
  F1->addSeparator();
  X1 = F1->addAction(tr("Exit(&X)"));
  // addMenu() appends, so making this menu here puts Settings between File and Help.
  liveFeed = new LiveFeedControls(program, Context, *menuBar()->addMenu(tr("Settings(&S)")), *this);
  H1 = menuBar()->addMenu(tr("Help(&H)"));
  H2 = H1->addAction(tr("Help(&H)"));
  A1 = H1->addAction(tr("About(&A)"));
  // close() goes through closeEvent(), so leaving by the menu asks and saves just as the window's
  // own close button does.
  connect(X1, &QAction::triggered, this, &QWidget::close);
  // The About box is made when first asked for, not at every start.
  connect(A1, &QAction::triggered, this, [this] {
    if (!Form2) Form2 = new TForm2(this);
    Form2->exec();
  });
  printer = std::make_unique<WindowPrinter>(*this, program.op(), Context.IniFileName);
  connect(U1, &QAction::triggered, this, [this] { printer->printSetup(); });
  connect(P1, &QAction::triggered, this, [this] { printer->print(); });
  // Both are public members read at each click in H2Click(), so another opener or path can be put
  // in later.
  openDocument = openHelpDocument;
  helpDocument = helpDocumentPath();
  connect(H2, &QAction::triggered, this, &TForm1::H2Click);
}

void TForm1::setUpStartState() {
  // A path given by the caller is kept; only an empty one is derived from the program's own
  // location.
  if (Context.IniFileName.isEmpty())
    Context.IniFileName = settings_file::iniFileNameFor(QCoreApplication::applicationFilePath());
  Context.AppDir = QDir::currentPath();
  // Must be set before wireSession(), which passes this folder to the journal.
  program.files().dataDir =
      install_layout::defaultDataFolder(QCoreApplication::applicationFilePath(), Context.AppDir,
                                        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
  QDir().mkpath(program.files().dataDir);  // a folder that cannot be made is not reported

  setTag(ConnectButton, 0);
  // There is no record and no measurement yet, so marking, channel choice, saving and export start
  // disabled.
  EventButton->setEnabled(false);
  CHselButton->setEnabled(false);
  S1->setEnabled(false);
  exportMenu->menuAction()->setEnabled(false);
  setTag(UploadOkButton, 0);

  QPalette fuchsia = Data1NameLabel->palette();
  fuchsia.setColor(QPalette::WindowText, QColor(255, 0, 255));
  Data1NameLabel->setPalette(fuchsia);
  AveComboBox->setCurrentIndex(0);
  // Index 2 is "x1", the unscaled display; the stored settings replace it when the window is first
  // shown.
  AmpComboBox->setCurrentIndex(2);
  Info1Label->clear();
  Info2Label->clear();
  BattPanel1->hide();
  BattPanel2->hide();
  program.store().resetForStartUp();

  PageControl1->setCurrentIndex(0);
  Monitoring->parkSelection();
}

void TForm1::H2Click() {
  // The opener's failure alone does not tell why, so the file is looked up afterwards: if it
  // exists, a viewer is lacking, otherwise the manual itself is.
  if (openDocument(helpDocument)) return;
  program.op().beep();
  if (QFileInfo(helpDocument).isFile())
    program.op().showError(tr("No program to open PDF files was found. The manual is at %1.")
                               .arg(QDir::toNativeSeparators(helpDocument)));
  else
    program.op().showError(tr("Help file not found."));
}
