#include "view/analysis_panel.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/object_names.h"
#include "view/chart_colors.h"

namespace {

void showTable(QTableWidget *widget, const TextTable &table) {
  widget->clear();
  widget->setColumnCount(static_cast<int>(table.header.size()));
  widget->setHorizontalHeaderLabels(table.header);
  widget->setRowCount(static_cast<int>(table.rows.size()));
  for (int r = 0; r < table.rows.size(); ++r)
    for (int c = 0; c < table.rows[r].size(); ++c) {
      auto *item = new QTableWidgetItem(table.rows[r][c]);
      bool numeric = false;
      table.rows[r][c].toDouble(&numeric);
      item->setTextAlignment((numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
      widget->setItem(r, c, item);
    }
  widget->resizeColumnsToContents();
}

QTableWidget *tableWidget(QWidget *parent) {
  auto *table = new QTableWidget(parent);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->verticalHeader()->hide();
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
  table->setAlternatingRowColors(true);
  return table;
}

// The colour in which Quality shades a flag's intervals on the chart.
QRgb shadeColour(QualityFlag flag) {
  switch (flag) {
    case QualityFlag::Motion:
      return ChartColor::Orange;
    case QualityFlag::NoData:
      return ChartColor::DarkGrey;
    case QualityFlag::Flat:
      return ChartColor::Yellow;
    case QualityFlag::OutOfRange:
      return ChartColor::Red;
    case QualityFlag::None:
      break;
  }
  return ChartColor::Silver;
}

// An empty table whose one header cell says what to choose.
void showChoiceNeeded(QTableWidget *table, const QString &text) {
  table->clear();
  table->setRowCount(0);
  table->setColumnCount(1);
  table->setHorizontalHeaderLabels({text});
  table->resizeColumnsToContents();
}

}  // namespace

AnalysisPanel::AnalysisPanel(const Recording &store, const AcquisitionSettings &settings,
                             const ViewState &view, QWidget *parent)
    : QWidget(parent), store(store), settings(settings), view(view) {}

// The controls are made when the tab is first shown, which most starts of the program never see.
void AnalysisPanel::build() {
  auto *layout = new QVBoxLayout(this);
  auto *controls = new QHBoxLayout;
  IntervalBox = new QComboBox(this);
  IntervalBox->addItems({tr("Between events"), tr("Between the cursors")});
  SignalBox = new QComboBox(this);
  for (const char *name : SignalNames) SignalBox->addItem(QLatin1String(name));
  SignalBox->addItem(tr("All signals"));
  CopyStatsButton = new QPushButton(tr("Copy"), this);
  CopyStatsButton->setToolTip(tr("Copy the table as tab-separated text"));
  controls->addWidget(new QLabel(tr("Intervals:"), this));
  controls->addWidget(IntervalBox);
  controls->addWidget(new QLabel(tr("Signal:"), this));
  controls->addWidget(SignalBox);
  controls->addStretch(1);
  controls->addWidget(CopyStatsButton);
  layout->addLayout(controls);
  StatsTable = tableWidget(this);
  layout->addWidget(StatsTable, 1);

  auto *channelRow = new QHBoxLayout;
  ChannelBox = new QComboBox(this);
  ChannelBox->setToolTip(tr("The channel of the occlusion, the ramp and the quality"));
  QualityBox = new QCheckBox(tr("Quality"), this);
  QualityBox->setToolTip(
      tr("Shade the intervals flagged for motion, lost data, a flat signal or StO2 out of "
         "range on the chart"));
  UsableLabel = new QLabel(this);
  channelRow->addWidget(new QLabel(tr("Channel:"), this));
  channelRow->addWidget(ChannelBox);
  channelRow->addWidget(QualityBox);
  channelRow->addWidget(UsableLabel);
  channelRow->addStretch(1);
  layout->addLayout(channelRow);

  auto *groups = new QHBoxLayout;
  auto *occlusion = new QGroupBox(tr("Occlusion"), this);
  auto *occlusionLayout = new QHBoxLayout(occlusion);
  auto *picks = new QVBoxLayout;
  InflatedBox = new QComboBox(occlusion);
  ReleasedBox = new QComboBox(occlusion);
  InflatedBox->setToolTip(tr("The event or cursor where the cuff was inflated"));
  ReleasedBox->setToolTip(tr("The event or cursor where the cuff was released"));
  CopyKineticsButton = new QPushButton(tr("Copy"), occlusion);
  CopyKineticsButton->setToolTip(tr("Copy the table as tab-separated text"));
  picks->addWidget(new QLabel(tr("Cuff inflated:"), occlusion));
  picks->addWidget(InflatedBox);
  picks->addWidget(new QLabel(tr("Released:"), occlusion));
  picks->addWidget(ReleasedBox);
  picks->addStretch(1);
  picks->addWidget(CopyKineticsButton);
  occlusionLayout->addLayout(picks);
  KineticsTable = tableWidget(occlusion);
  // Ten quantities stay in view, also in the smallest window; the rest scroll.
  KineticsTable->setMinimumHeight(11 * KineticsTable->verticalHeader()->defaultSectionSize() + 4);
  occlusionLayout->addWidget(KineticsTable, 1);
  groups->addWidget(occlusion, 3);

  auto *ramp = new QGroupBox(tr("Ramp"), this);
  auto *rampLayout = new QVBoxLayout(ramp);
  auto *rampPicks = new QHBoxLayout;
  RampFromBox = new QComboBox(ramp);
  RampToBox = new QComboBox(ramp);
  RampFromBox->setToolTip(tr("The event or cursor where the ramp begins"));
  RampToBox->setToolTip(tr("The event or cursor where the ramp ends"));
  rampPicks->addWidget(new QLabel(tr("From:"), ramp));
  rampPicks->addWidget(RampFromBox, 1);
  rampPicks->addWidget(new QLabel(tr("To:"), ramp));
  rampPicks->addWidget(RampToBox, 1);
  rampLayout->addLayout(rampPicks);
  RampTable = tableWidget(ramp);
  rampLayout->addWidget(RampTable, 1);
  groups->addWidget(ramp, 2);
  layout->addLayout(groups);
  nameObjects({
      {IntervalBox, "IntervalBox"},
      {SignalBox, "SignalBox"},
      {StatsTable, "StatsTable"},
      {CopyStatsButton, "CopyStatsButton"},
      {ChannelBox, "ChannelBox"},
      {QualityBox, "QualityBox"},
      {UsableLabel, "UsableLabel"},
      {InflatedBox, "InflatedBox"},
      {ReleasedBox, "ReleasedBox"},
      {KineticsTable, "KineticsTable"},
      {CopyKineticsButton, "CopyKineticsButton"},
      {RampFromBox, "RampFromBox"},
      {RampToBox, "RampToBox"},
      {RampTable, "RampTable"},
  });

  for (QComboBox *box : {IntervalBox, SignalBox})
    connect(box, &QComboBox::currentIndexChanged, this, &AnalysisPanel::updateStats);
  connect(ChannelBox, &QComboBox::activated, this, [this] {
    updateQuality();
    updateKinetics();
    updateRamp();
  });
  connect(QualityBox, &QCheckBox::toggled, this, &AnalysisPanel::updateQuality);
  for (QComboBox *box : {InflatedBox, ReleasedBox})
    connect(box, &QComboBox::activated, this, &AnalysisPanel::updateKinetics);
  for (QComboBox *box : {RampFromBox, RampToBox})
    connect(box, &QComboBox::activated, this, &AnalysisPanel::updateRamp);
  connect(CopyStatsButton, &QPushButton::clicked, this,
          [this] { QGuiApplication::clipboard()->setText(stats.toTsv()); });
  connect(CopyKineticsButton, &QPushButton::clicked, this,
          [this] { QGuiApplication::clipboard()->setText(kinetics.toTsv()); });
}

void AnalysisPanel::refresh() {
  if (!ChannelBox) build();
  const int channel = ChannelBox->currentIndex();
  ChannelBox->clear();
  for (int ch = 0; ch < std::clamp(store.channelCount, 1, 2); ++ch)
    ChannelBox->addItem(QStringLiteral("CH%1").arg(ch + 1));
  ChannelBox->setCurrentIndex(std::clamp(channel, 0, ChannelBox->count() - 1));
  fillMarks(InflatedBox, 0);
  fillMarks(ReleasedBox, 1);
  if (ReleasedBox->currentIndex() <= InflatedBox->currentIndex() && ReleasedBox->count() > 1)
    ReleasedBox->setCurrentIndex(std::min(InflatedBox->currentIndex() + 1, ReleasedBox->count() - 1));
  fillMarks(RampFromBox, 2);
  fillMarks(RampToBox, 3);
  updateStats();
  updateQuality();
  updateKinetics();
  updateRamp();
}

AnalysisChoice AnalysisPanel::choice() const {
  if (!ChannelBox) return firstEventsChoice(store);
  AnalysisChoice chosen;
  chosen.channel = std::max(ChannelBox->currentIndex(), 0);
  const QVariant inflated = InflatedBox->currentData(), released = ReleasedBox->currentData();
  if (inflated.isValid() && released.isValid() && inflated.toInt() < released.toInt())
    chosen.occlusion = OcclusionMarks{inflated.toInt(), released.toInt(),
                                      recoveryEndRow(eventRows(store), released.toInt(), store.length())};
  const QVariant from = RampFromBox->currentData(), to = RampToBox->currentData();
  if (from.isValid() && to.isValid() && from.toInt() < to.toInt())
    chosen.ramp = RowInterval{from.toInt(), to.toInt()};
  return chosen;
}

// The events and the cursors as choices, in the order of their rows; a choice kept by its row, or
// else the `preferred`th.
void AnalysisPanel::fillMarks(QComboBox *box, int preferred) {
  const QVariant previous = box->currentData();
  const double rowSeconds = channelRows(store, settings, 0).rowSeconds;
  struct Mark {
    int row;
    QString name;
  };
  std::vector<Mark> marks;
  const std::vector<int> events = eventRows(store);
  for (size_t i = 0; i < events.size(); ++i) marks.push_back({events[i], tr("Event %1").arg(i + 1)});
  if (view.cursorIndex >= 0) marks.push_back({view.cursorIndex, tr("Cursor")});
  if (view.secondCursorIndex >= 0) marks.push_back({view.secondCursorIndex, tr("Second cursor")});
  std::stable_sort(marks.begin(), marks.end(), [](const Mark &a, const Mark &b) { return a.row < b.row; });
  box->clear();
  for (const Mark &mark : marks)
    box->addItem(QStringLiteral("%1  %2").arg(mark.name, elapsedText(mark.row * rowSeconds)), mark.row);
  const int kept = box->findData(previous);
  box->setCurrentIndex(kept >= 0 ? kept : std::min(preferred, box->count() - 1));
}

std::vector<RowInterval> AnalysisPanel::chosenIntervals() const {
  if (IntervalBox->currentIndex() == 0) return eventIntervals(eventRows(store), store.length());
  const int a = view.cursorIndex, b = view.secondCursorIndex;
  if (a < 0 || b < 0 || a == b) return {};
  return {{std::min(a, b), std::max(a, b)}};
}

ChannelRows AnalysisPanel::measuredRows() const {
  return quality.leavingOut(channelRows(store, settings, std::max(ChannelBox->currentIndex(), 0)));
}

void AnalysisPanel::updateStats() {
  std::vector<Signal> signalList;
  const int chosen = SignalBox->currentIndex();
  for (int i = 0; i < SignalCount; ++i)
    if (chosen == i || chosen == SignalCount) signalList.push_back(static_cast<Signal>(i));
  stats = intervalTable(store, settings, chosenIntervals(), signalList);
  showTable(StatsTable, stats);
}

void AnalysisPanel::updateQuality() {
  const int channel = std::max(ChannelBox->currentIndex(), 0);
  quality = signalQuality(channelRows(store, settings, channel));
  UsableLabel->setText(tr("Usable: %1 %").arg(100 * quality.usable(), 0, 'f', 1));
  overlay.shaded.clear();
  if (QualityBox->isChecked())
    for (const FlaggedInterval &f : quality.flagged)
      overlay.shaded.push_back({f.from, f.to, shadeColour(f.flag)});
  showOverlay(overlay);
}

void AnalysisPanel::updateKinetics() {
  const int channel = std::max(ChannelBox->currentIndex(), 0);
  const std::optional<OcclusionMarks> marks = choice().occlusion;
  overlay.curve.reset();
  if (!marks || store.count(channel) == 0) {
    kinetics = TextTable{};
    showChoiceNeeded(KineticsTable,
                     tr("Choose where the cuff was inflated and, after it, where it was released."));
    showOverlay(overlay);
    return;
  }
  const ChannelRows rows = measuredRows();
  const OcclusionKinetics k = occlusionKinetics(rows, *marks);
  kinetics = kineticsTable(k);
  showTable(KineticsTable, kinetics);
  if (!std::isnan(k.tau))
    overlay.curve = FittedCurve{
        channel, marks->released, rows.rowAt(k.peakTime) + 1, rows.rowSeconds, k.endOcclusion, k.amplitude,
        k.tau};
  showOverlay(overlay);
}

void AnalysisPanel::updateRamp() {
  const std::optional<RowInterval> ramp = choice().ramp;
  overlay.ramp.reset();
  if (!ramp || store.count(std::max(ChannelBox->currentIndex(), 0)) == 0) {
    showChoiceNeeded(RampTable, tr("Choose where the ramp begins and, after it, where it ends."));
    showOverlay(overlay);
    return;
  }
  const ChannelRows rows = measuredRows();
  const RampBreakpoint b = rampBreakpoint(rows, *ramp);
  showTable(RampTable, breakpointTable(b));
  if (b.row >= 0)
    overlay.ramp = FittedLines{ramp->from,        b.row,         ramp->to,         rows.rowSeconds,
                               b.interceptBefore, b.slopeBefore, b.interceptAfter, b.slopeAfter};
  showOverlay(overlay);
}
