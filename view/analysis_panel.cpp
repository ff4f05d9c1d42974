#include "view/analysis_panel.h"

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

  auto *occlusion = new QGroupBox(tr("Occlusion"), this);
  auto *occlusionLayout = new QHBoxLayout(occlusion);
  auto *picks = new QVBoxLayout;
  ChannelBox = new QComboBox(occlusion);
  InflatedBox = new QComboBox(occlusion);
  ReleasedBox = new QComboBox(occlusion);
  InflatedBox->setToolTip(tr("The event or cursor where the cuff was inflated"));
  ReleasedBox->setToolTip(tr("The event or cursor where the cuff was released"));
  CopyKineticsButton = new QPushButton(tr("Copy"), occlusion);
  CopyKineticsButton->setToolTip(tr("Copy the table as tab-separated text"));
  picks->addWidget(new QLabel(tr("Channel:"), occlusion));
  picks->addWidget(ChannelBox);
  picks->addWidget(new QLabel(tr("Cuff inflated:"), occlusion));
  picks->addWidget(InflatedBox);
  picks->addWidget(new QLabel(tr("Released:"), occlusion));
  picks->addWidget(ReleasedBox);
  picks->addStretch(1);
  picks->addWidget(CopyKineticsButton);
  occlusionLayout->addLayout(picks);
  KineticsTable = tableWidget(occlusion);
  // All nine quantities stay in view, also in the smallest window.
  KineticsTable->setMinimumHeight(10 * KineticsTable->verticalHeader()->defaultSectionSize() + 4);
  occlusionLayout->addWidget(KineticsTable, 1);
  layout->addWidget(occlusion);
  nameObjects({
      {IntervalBox, "IntervalBox"},
      {SignalBox, "SignalBox"},
      {StatsTable, "StatsTable"},
      {CopyStatsButton, "CopyStatsButton"},
      {ChannelBox, "ChannelBox"},
      {InflatedBox, "InflatedBox"},
      {ReleasedBox, "ReleasedBox"},
      {KineticsTable, "KineticsTable"},
      {CopyKineticsButton, "CopyKineticsButton"},
  });

  for (QComboBox *box : {IntervalBox, SignalBox})
    connect(box, &QComboBox::currentIndexChanged, this, &AnalysisPanel::updateStats);
  for (QComboBox *box : {ChannelBox, InflatedBox, ReleasedBox})
    connect(box, &QComboBox::activated, this, &AnalysisPanel::updateKinetics);
  connect(CopyStatsButton, &QPushButton::clicked, this,
          [this] { QGuiApplication::clipboard()->setText(stats.toTsv()); });
  connect(CopyKineticsButton, &QPushButton::clicked, this,
          [this] { QGuiApplication::clipboard()->setText(kinetics.toTsv()); });
}

void AnalysisPanel::refresh() {
  if (!ChannelBox) build();
  const int channel = ChannelBox->currentIndex();
  ChannelBox->clear();
  for (int ch = 0; ch < std::clamp(store.ChannelCount, 1, 2); ++ch)
    ChannelBox->addItem(QStringLiteral("CH%1").arg(ch + 1));
  ChannelBox->setCurrentIndex(std::clamp(channel, 0, ChannelBox->count() - 1));
  fillMarks(InflatedBox);
  fillMarks(ReleasedBox);
  if (ReleasedBox->currentIndex() <= InflatedBox->currentIndex() && ReleasedBox->count() > 1)
    ReleasedBox->setCurrentIndex(std::min(InflatedBox->currentIndex() + 1, ReleasedBox->count() - 1));
  updateStats();
  updateKinetics();
}

// The events and the cursors as choices, in the order of their rows; a choice kept by its row.
void AnalysisPanel::fillMarks(QComboBox *box) {
  const QVariant previous = box->currentData();
  const double rowSeconds = channelRows(store, settings, 0).rowSeconds;
  struct Mark {
    int row;
    QString name;
  };
  std::vector<Mark> marks;
  const std::vector<int> events = eventRows(store);
  for (size_t i = 0; i < events.size(); ++i) marks.push_back({events[i], tr("Event %1").arg(i + 1)});
  if (view.CursorIndex >= 0) marks.push_back({view.CursorIndex, tr("Cursor")});
  if (view.SecondCursorIndex >= 0) marks.push_back({view.SecondCursorIndex, tr("Second cursor")});
  std::stable_sort(marks.begin(), marks.end(), [](const Mark &a, const Mark &b) { return a.row < b.row; });
  box->clear();
  for (const Mark &mark : marks)
    box->addItem(QStringLiteral("%1  %2").arg(mark.name, elapsedText(mark.row * rowSeconds)), mark.row);
  const int kept = box->findData(previous);
  box->setCurrentIndex(kept >= 0 ? kept : (box == ReleasedBox && box->count() > 1 ? 1 : 0));
}

std::vector<RowInterval> AnalysisPanel::chosenIntervals() const {
  if (IntervalBox->currentIndex() == 0) return eventIntervals(eventRows(store), store.length());
  const int a = view.CursorIndex, b = view.SecondCursorIndex;
  if (a < 0 || b < 0 || a == b) return {};
  return {{std::min(a, b), std::max(a, b)}};
}

void AnalysisPanel::updateStats() {
  std::vector<Signal> signalList;
  const int chosen = SignalBox->currentIndex();
  for (int i = 0; i < SignalCount; ++i)
    if (chosen == i || chosen == SignalCount) signalList.push_back(static_cast<Signal>(i));
  stats = intervalTable(store, settings, chosenIntervals(), signalList);
  showTable(StatsTable, stats);
}

void AnalysisPanel::updateKinetics() {
  const int channel = std::max(ChannelBox->currentIndex(), 0);
  const QVariant inflated = InflatedBox->currentData(), released = ReleasedBox->currentData();
  if (!inflated.isValid() || !released.isValid() || inflated.toInt() >= released.toInt() ||
      store.count(channel) == 0) {
    kinetics = TextTable{};
    KineticsTable->clear();
    KineticsTable->setRowCount(0);
    KineticsTable->setColumnCount(1);
    KineticsTable->setHorizontalHeaderLabels(
        {tr("Choose where the cuff was inflated and, after it, where it was released.")});
    KineticsTable->resizeColumnsToContents();
    showFittedCurve(std::nullopt);
    return;
  }
  const ChannelRows rows = channelRows(store, settings, channel);
  const OcclusionKinetics k = occlusionKinetics(rows, inflated.toInt(), released.toInt());
  kinetics = kineticsTable(k);
  showTable(KineticsTable, kinetics);
  if (std::isnan(k.tau)) {
    showFittedCurve(std::nullopt);
    return;
  }
  showFittedCurve(FittedCurve{channel, released.toInt(), rows.rowAt(k.peakTime) + 1, rows.rowSeconds,
                              k.endOcclusion, k.amplitude, k.tau});
}
