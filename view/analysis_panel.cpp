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
  intervalBox = new QComboBox(this);
  intervalBox->addItems({tr("Between events"), tr("Between the cursors")});
  signalBox = new QComboBox(this);
  for (const char *name : SignalNames) signalBox->addItem(QLatin1String(name));
  signalBox->addItem(tr("All signals"));
  copyStatsButton = new QPushButton(tr("Copy"), this);
  copyStatsButton->setToolTip(tr("Copy the table as tab-separated text"));
  controls->addWidget(new QLabel(tr("Intervals:"), this));
  controls->addWidget(intervalBox);
  controls->addWidget(new QLabel(tr("Signal:"), this));
  controls->addWidget(signalBox);
  controls->addStretch(1);
  controls->addWidget(copyStatsButton);
  layout->addLayout(controls);
  statsView = tableWidget(this);
  layout->addWidget(statsView, 1);

  auto *occlusion = new QGroupBox(tr("Occlusion"), this);
  auto *occlusionLayout = new QHBoxLayout(occlusion);
  auto *picks = new QVBoxLayout;
  channelBox = new QComboBox(occlusion);
  inflatedBox = new QComboBox(occlusion);
  releasedBox = new QComboBox(occlusion);
  inflatedBox->setToolTip(tr("The event or cursor where the cuff was inflated"));
  releasedBox->setToolTip(tr("The event or cursor where the cuff was released"));
  copyKineticsButton = new QPushButton(tr("Copy"), occlusion);
  copyKineticsButton->setToolTip(tr("Copy the table as tab-separated text"));
  picks->addWidget(new QLabel(tr("Channel:"), occlusion));
  picks->addWidget(channelBox);
  picks->addWidget(new QLabel(tr("Cuff inflated:"), occlusion));
  picks->addWidget(inflatedBox);
  picks->addWidget(new QLabel(tr("Released:"), occlusion));
  picks->addWidget(releasedBox);
  picks->addStretch(1);
  picks->addWidget(copyKineticsButton);
  occlusionLayout->addLayout(picks);
  kineticsView = tableWidget(occlusion);
  // All nine quantities stay in view, also in the smallest window.
  kineticsView->setMinimumHeight(10 * kineticsView->verticalHeader()->defaultSectionSize() + 4);
  occlusionLayout->addWidget(kineticsView, 1);
  layout->addWidget(occlusion);
  nameObjects({
      {intervalBox, "intervalBox"},
      {signalBox, "signalBox"},
      {statsView, "statsView"},
      {copyStatsButton, "copyStatsButton"},
      {channelBox, "channelBox"},
      {inflatedBox, "inflatedBox"},
      {releasedBox, "releasedBox"},
      {kineticsView, "kineticsView"},
      {copyKineticsButton, "copyKineticsButton"},
  });

  for (QComboBox *box : {intervalBox, signalBox})
    connect(box, &QComboBox::currentIndexChanged, this, &AnalysisPanel::updateStats);
  for (QComboBox *box : {channelBox, inflatedBox, releasedBox})
    connect(box, &QComboBox::activated, this, &AnalysisPanel::updateKinetics);
  connect(copyStatsButton, &QPushButton::clicked, this,
          [this] { QGuiApplication::clipboard()->setText(stats.toTsv()); });
  connect(copyKineticsButton, &QPushButton::clicked, this,
          [this] { QGuiApplication::clipboard()->setText(kinetics.toTsv()); });
}

void AnalysisPanel::refresh() {
  if (!channelBox) build();
  const int channel = channelBox->currentIndex();
  channelBox->clear();
  for (int ch = 0; ch < std::clamp(store.ChannelCount, 1, 2); ++ch)
    channelBox->addItem(QStringLiteral("CH%1").arg(ch + 1));
  channelBox->setCurrentIndex(std::clamp(channel, 0, channelBox->count() - 1));
  fillMarks(inflatedBox);
  fillMarks(releasedBox);
  if (releasedBox->currentIndex() <= inflatedBox->currentIndex() && releasedBox->count() > 1)
    releasedBox->setCurrentIndex(std::min(inflatedBox->currentIndex() + 1, releasedBox->count() - 1));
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
  box->setCurrentIndex(kept >= 0 ? kept : (box == releasedBox && box->count() > 1 ? 1 : 0));
}

std::vector<RowInterval> AnalysisPanel::chosenIntervals() const {
  if (intervalBox->currentIndex() == 0) return eventIntervals(eventRows(store), store.length());
  const int a = view.CursorIndex, b = view.SecondCursorIndex;
  if (a < 0 || b < 0 || a == b) return {};
  return {{std::min(a, b), std::max(a, b)}};
}

void AnalysisPanel::updateStats() {
  std::vector<Signal> signalList;
  const int chosen = signalBox->currentIndex();
  for (int i = 0; i < SignalCount; ++i)
    if (chosen == i || chosen == SignalCount) signalList.push_back(static_cast<Signal>(i));
  stats = intervalTable(store, settings, chosenIntervals(), signalList);
  showTable(statsView, stats);
}

void AnalysisPanel::updateKinetics() {
  const int channel = std::max(channelBox->currentIndex(), 0);
  const QVariant inflated = inflatedBox->currentData(), released = releasedBox->currentData();
  if (!inflated.isValid() || !released.isValid() || inflated.toInt() >= released.toInt() ||
      store.count(channel) == 0) {
    kinetics = TextTable{};
    kineticsView->clear();
    kineticsView->setRowCount(0);
    kineticsView->setColumnCount(1);
    kineticsView->setHorizontalHeaderLabels(
        {tr("Choose where the cuff was inflated and, after it, where it was released.")});
    kineticsView->resizeColumnsToContents();
    showFittedCurve(std::nullopt);
    return;
  }
  const ChannelRows rows = channelRows(store, settings, channel);
  const OcclusionKinetics k = occlusionKinetics(rows, inflated.toInt(), released.toInt());
  kinetics = kineticsTable(k);
  showTable(kineticsView, kinetics);
  if (std::isnan(k.tau)) {
    showFittedCurve(std::nullopt);
    return;
  }
  showFittedCurve(FittedCurve{channel, released.toInt(), rows.rowAt(k.peakTime) + 1, rows.rowSeconds,
                              k.endOcclusion, k.amplitude, k.tau});
}
