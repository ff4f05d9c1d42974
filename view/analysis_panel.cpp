/*
 * Lets the operator pick intervals, a channel and marks, and shows the resulting statistics,
 * occlusion kinetics and ramp fit as tables. refresh() makes the controls on its first call,
 * refills the choices from the recording and the cursors, and then runs the update methods; after
 * that the controls run them singly. updateQuality() has to precede updateKinetics() and
 * updateRamp(), because both take their rows through measuredRows(), which applies the stored
 * quality. The overlay is shared: those three methods each replace their own part of it and pass
 * the whole to showOverlay().
 */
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

#include "analysis/mark_picks.h"
#include "ui/object_names.h"
#include "view/chart_colors.h"

namespace {

void showTable(QTableWidget *widget, const TextTable &table) {
  // clear() drops the cells and header texts but keeps the table's dimensions, so both counts are
  // set anew. The columns have to exist before their labels are set.
  widget->clear();
  widget->setColumnCount(static_cast<int>(table.header.size()));
  widget->setHorizontalHeaderLabels(table.header);
  widget->setRowCount(static_cast<int>(table.rows.size()));
  for (int r = 0; r < table.rows.size(); ++r)
    for (int c = 0; c < table.rows[r].size(); ++c) {
      auto *item = new QTableWidgetItem(table.rows[r][c]);
      bool numeric = false;
      table.rows[r][c].toDouble(&numeric);
      // A cell counts as numeric only if its whole text parses: "12.5" is aligned right, "12.5 s"
      // left.
      item->setTextAlignment((numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
      widget->setItem(r, c, item);
    }
  widget->resizeColumnsToContents();
}

QTableWidget *tableWidget(QWidget *parent) {
  auto *table = new QTableWidget(parent);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->verticalHeader()->hide();
  // Though hidden, this header still sets the row height: one line of text plus 4 pixels. build()
  // reads the same value for the minimum height of the kinetics table.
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
    // None leaves the switch and gets the Silver below, as would a value outside the enum. Without
    // a default label the compiler can warn when a new flag has no case.
    case QualityFlag::None:
      break;
  }
  return ChartColor::Silver;
}

// An empty table whose one header cell says what to choose.
void showChoiceNeeded(QTableWidget *table, const QString &text) {
  table->clear();
  // clear() alone would leave the old rows standing empty under the message.
  table->setRowCount(0);
  table->setColumnCount(1);
  table->setHorizontalHeaderLabels({text});
  table->resizeColumnsToContents();
}

}  // namespace

// Makes no controls. Until build() has run, channelBox is the sign that they are missing, which
// refresh() and choice() test.
AnalysisPanel::AnalysisPanel(const Recording &store, const AcquisitionSettings &settings,
                             const ViewState &view, QWidget *parent)
    : QWidget(parent), store(store), settings(settings), view(view) {}

// The controls are made when the tab is first shown, which most starts of the program never see.
void AnalysisPanel::build() {
  auto *layout = new QVBoxLayout(this);
  auto *controls = new QHBoxLayout;
  intervalBox = new QComboBox(this);
  // These two entries keep positions 0 and 1 and carry no data. fillIntervals() appends single
  // intervals from position 2, and chosenIntervals() tells the three cases apart by position.
  intervalBox->addItems({tr("Between events"), tr("Between the cursors")});
  signalBox = new QComboBox(this);
  // updateStats() casts the position in this box to Signal, so the names must stand in the order
  // of that enum, with "All signals" right after them at position SignalCount.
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

  auto *channelRow = new QHBoxLayout;
  channelBox = new QComboBox(this);
  channelBox->setToolTip(tr("The channel of the occlusion, the ramp and the quality"));
  qualityBox = new QCheckBox(tr("Quality"), this);
  qualityBox->setToolTip(
      tr("Shade the intervals flagged for motion, lost data, a flat signal or StO2 out of "
         "range on the chart"));
  usableLabel = new QLabel(this);
  channelRow->addWidget(new QLabel(tr("Channel:"), this));
  channelRow->addWidget(channelBox);
  channelRow->addWidget(qualityBox);
  channelRow->addWidget(usableLabel);
  channelRow->addStretch(1);
  layout->addLayout(channelRow);

  auto *groups = new QHBoxLayout;
  auto *occlusion = new QGroupBox(tr("Occlusion"), this);
  auto *occlusionLayout = new QHBoxLayout(occlusion);
  auto *picks = new QVBoxLayout;
  inflatedBox = new QComboBox(occlusion);
  releasedBox = new QComboBox(occlusion);
  inflatedBox->setToolTip(tr("The event or cursor where the cuff was inflated"));
  releasedBox->setToolTip(tr("The event or cursor where the cuff was released"));
  copyKineticsButton = new QPushButton(tr("Copy"), occlusion);
  copyKineticsButton->setToolTip(tr("Copy the table as tab-separated text"));
  picks->addWidget(new QLabel(tr("Cuff inflated:"), occlusion));
  picks->addWidget(inflatedBox);
  picks->addWidget(new QLabel(tr("Released:"), occlusion));
  picks->addWidget(releasedBox);
  picks->addStretch(1);
  picks->addWidget(copyKineticsButton);
  occlusionLayout->addLayout(picks);
  // The row height comes from tableWidget(), so the table must be made before its minimum height
  // is worked out: ten rows and one more for the column header.
  kineticsView = tableWidget(occlusion);
  // Ten quantities stay in view, also in the smallest window; the rest scroll.
  kineticsView->setMinimumHeight(11 * kineticsView->verticalHeader()->defaultSectionSize() + 4);
  occlusionLayout->addWidget(kineticsView, 1);
  groups->addWidget(occlusion, 3);

  auto *ramp = new QGroupBox(tr("Ramp"), this);
  auto *rampLayout = new QVBoxLayout(ramp);
  auto *rampPicks = new QHBoxLayout;
  rampFromBox = new QComboBox(ramp);
  rampToBox = new QComboBox(ramp);
  rampFromBox->setToolTip(tr("The event or cursor where the ramp begins"));
  rampToBox->setToolTip(tr("The event or cursor where the ramp ends"));
  rampPicks->addWidget(new QLabel(tr("From:"), ramp));
  rampPicks->addWidget(rampFromBox, 1);
  rampPicks->addWidget(new QLabel(tr("To:"), ramp));
  rampPicks->addWidget(rampToBox, 1);
  rampLayout->addLayout(rampPicks);
  rampView = tableWidget(ramp);
  rampLayout->addWidget(rampView, 1);
  groups->addWidget(ramp, 2);
  layout->addLayout(groups);
  nameObjects({
      {intervalBox, "intervalBox"},
      {signalBox, "signalBox"},
      {statsView, "statsView"},
      {copyStatsButton, "copyStatsButton"},
      {channelBox, "channelBox"},
      {qualityBox, "qualityBox"},
      {usableLabel, "usableLabel"},
      {inflatedBox, "inflatedBox"},
      {releasedBox, "releasedBox"},
      {kineticsView, "kineticsView"},
      {copyKineticsButton, "copyKineticsButton"},
      {rampFromBox, "rampFromBox"},
      {rampToBox, "rampToBox"},
      {rampView, "rampView"},
  });

  // currentIndexChanged also fires when code changes the index. Connecting only now, after the
  // boxes got their fixed entries, keeps updateStats() from running while build() is still making
  // the controls.
  for (QComboBox *box : {intervalBox, signalBox})
    connect(box, &QComboBox::currentIndexChanged, this, &AnalysisPanel::updateStats);
  // activated fires only for the operator's own choice, so refresh() can refill this box and the
  // mark boxes without starting a calculation on half-filled choices. The quality comes first
  // because the other two use it. The statistics do not take the chosen channel and are left
  // alone.
  connect(channelBox, &QComboBox::activated, this, [this] {
    updateQuality();
    updateKinetics();
    updateRamp();
  });
  // The box switches the shading only: measuredRows() applies the quality whether it is checked or
  // not, so the fits need no update.
  connect(qualityBox, &QCheckBox::toggled, this, &AnalysisPanel::updateQuality);
  for (QComboBox *box : {inflatedBox, releasedBox})
    connect(box, &QComboBox::activated, this, &AnalysisPanel::updateKinetics);
  for (QComboBox *box : {rampFromBox, rampToBox})
    connect(box, &QComboBox::activated, this, &AnalysisPanel::updateRamp);
  // Copies the table kept by the last updateStats(), not the cells of the widget.
  connect(copyStatsButton, &QPushButton::clicked, this,
          [this] { QGuiApplication::clipboard()->setText(stats.toTsv()); });
  connect(copyKineticsButton, &QPushButton::clicked, this,
          [this] { QGuiApplication::clipboard()->setText(kinetics.toTsv()); });
}

void AnalysisPanel::refresh() {
  if (!channelBox) build();
  // Read before clear() loses it. On the first call it is -1, which the clamp below turns into 0;
  // with CH2 chosen and a one-channel recording, 1 also becomes 0. The box has at least one entry,
  // so the clamp's upper bound is never below 0.
  const int channel = channelBox->currentIndex();
  channelBox->clear();
  for (int ch = 0; ch < std::clamp(store.channelCount, 1, 2); ++ch)
    channelBox->addItem(QStringLiteral("CH%1").arg(ch + 1));
  channelBox->setCurrentIndex(std::clamp(channel, 0, channelBox->count() - 1));
  fillIntervals();
  // With no earlier choice to keep, the first two marks are proposed for the occlusion and the
  // third and fourth for the ramp.
  fillMarks(inflatedBox, 0);
  fillMarks(releasedBox, 1);
  // A release not after the inflation moves to the next mark: inflation at position 2 of four
  // marks moves it to 3. If the inflation is the last mark, both end up on it and choice() reports
  // no occlusion.
  if (releasedBox->currentIndex() <= inflatedBox->currentIndex() && releasedBox->count() > 1)
    releasedBox->setCurrentIndex(std::min(inflatedBox->currentIndex() + 1, releasedBox->count() - 1));
  fillMarks(rampFromBox, 2);
  fillMarks(rampToBox, 3);
  // Called outright because the interval box may keep its index, and so send no signal, while the
  // recording behind it has changed.
  updateStats();
  updateQuality();
  updateKinetics();
  updateRamp();
}

// Works before the tab was ever shown: without controls the choice comes from the recording's
// events alone.
AnalysisChoice AnalysisPanel::choice() const {
  if (!channelBox) return firstEventsChoice(store);
  AnalysisChoice chosen;
  chosen.channel = std::max(channelBox->currentIndex(), 0);
  const QVariant inflated = inflatedBox->currentData(), released = releasedBox->currentData();
  // An empty box gives invalid data. The rows are compared, not the positions, so two marks on the
  // same row make no occlusion; the ramp below follows the same rule.
  if (inflated.isValid() && released.isValid() && inflated.toInt() < released.toInt())
    chosen.occlusion = OcclusionMarks{inflated.toInt(), released.toInt(),
                                      recoveryEndRow(eventRows(store), released.toInt(), store.length())};
  const QVariant from = rampFromBox->currentData(), to = rampToBox->currentData();
  if (from.isValid() && to.isValid() && from.toInt() < to.toInt())
    chosen.ramp = RowInterval{from.toInt(), to.toInt()};
  return chosen;
}

// The events and the cursors as choices, in the order of their rows; a choice kept by its row, or
// else the `preferred`th.
void AnalysisPanel::fillMarks(QComboBox *box, int preferred) {
  // The row has to be read before clear() empties the box.
  const QVariant previous = box->currentData();
  // Channel 0 supplies the row time for the labels whichever channel is chosen. At 0.1 s a row,
  // row 300 is labelled with the elapsed text for 30 s.
  const double rowSeconds = channelRows(store, settings, 0).rowSeconds;
  struct Mark {
    int row;
    QString name;
  };
  std::vector<Mark> marks;
  for (const MarkRow &m : mark_picks::markRows(store)) marks.push_back({m.row, m.label});
  // A negative index means the cursor is not set.
  if (view.cursorIndex >= 0) marks.push_back({view.cursorIndex, tr("Cursor")});
  if (view.secondCursorIndex >= 0) marks.push_back({view.secondCursorIndex, tr("Second cursor")});
  // The stable sort keeps marks on one row in the order they were added: events, then the cursor,
  // then the second cursor.
  std::stable_sort(marks.begin(), marks.end(), [](const Mark &a, const Mark &b) { return a.row < b.row; });
  box->clear();
  for (const Mark &mark : marks)
    box->addItem(QStringLiteral("%1  %2").arg(mark.name, elapsedText(mark.row * rowSeconds)), mark.row);
  // Only the row is looked up, so a cursor chosen on an event's row may come back as that event,
  // with the same row for the analysis.
  const int kept = box->findData(previous);
  // With two marks a preferred position of 3 becomes 1; with none the result is -1, no selection.
  box->setCurrentIndex(kept >= 0 ? kept : std::min(preferred, box->count() - 1));
}

// Every interval between events, the one between the cursors, and each interval on its own under
// the labels of the marks that bound it; a choice kept by its rows.
void AnalysisPanel::fillIntervals() {
  // Read before the loop below removes entries, which can move the current index.
  const QVariant previous = intervalBox->currentData();
  // Remembers which of the two fixed entries was chosen. A single interval that no longer exists
  // falls back to 0, "Between events".
  const int fixed = intervalBox->currentIndex() == 1 ? 1 : 0;
  while (intervalBox->count() > 2) intervalBox->removeItem(2);
  // The point holds an interval's first row in x and its end in y, so that findData() can compare
  // both at once; chosenIntervals() unpacks it the same way.
  for (const MarkInterval &interval : mark_picks::markIntervals(store))
    intervalBox->addItem(QStringLiteral("%1 – %2").arg(interval.from.isEmpty() ? tr("start") : interval.from,
                                                       interval.to.isEmpty() ? tr("end") : interval.to),
                         QPoint(interval.rows.from, interval.rows.to));
  // The fixed entries have no data, so an invalid value is not searched for, as it could match one
  // of them.
  const int kept = previous.isValid() ? intervalBox->findData(previous) : -1;
  intervalBox->setCurrentIndex(kept >= 0 ? kept : fixed);
}

std::vector<RowInterval> AnalysisPanel::chosenIntervals() const {
  if (intervalBox->currentIndex() == 0) return eventIntervals(eventRows(store), store.length());
  if (intervalBox->currentIndex() > 1) {
    const QPoint rows = intervalBox->currentData().toPoint();
    return {{rows.x(), rows.y()}};
  }
  // The cursors may stand in either order: 500 and 200 give the interval 200 to 500. An unset
  // cursor, or both on one row, gives no interval.
  const int a = view.cursorIndex, b = view.secondCursorIndex;
  if (a < 0 || b < 0 || a == b) return {};
  return {{std::min(a, b), std::max(a, b)}};
}

// The quality must be that of the channel chosen now, so updateQuality() has to run after each
// change of channel and before this.
ChannelRows AnalysisPanel::measuredRows() const {
  return quality.leavingOut(channelRows(store, settings, std::max(channelBox->currentIndex(), 0)));
}

void AnalysisPanel::updateStats() {
  std::vector<Signal> signalList;
  const int chosen = signalBox->currentIndex();
  // One position picks one signal; position SignalCount lets each of them through.
  for (int i = 0; i < SignalCount; ++i)
    if (chosen == i || chosen == SignalCount) signalList.push_back(static_cast<Signal>(i));
  const std::vector<RowInterval> intervals = chosenIntervals();
  // Stored even when there is no interval, so that Copy does not hand out the table of an earlier
  // choice.
  stats = intervalTable(store, settings, intervals, signalList);
  if (intervals.empty() && intervalBox->currentIndex() == 1) {
    showChoiceNeeded(statsView, tr("Set two cursors on the Measurement tab's chart: a click sets the cursor, "
                                   "Shift+click the second cursor."));
    return;
  }
  showTable(statsView, stats);
}

void AnalysisPanel::updateQuality() {
  const int channel = std::max(channelBox->currentIndex(), 0);
  quality = signalQuality(channelRows(store, settings, channel));
  // usable() is a fraction: 0.985 reads "98.5 %".
  usableLabel->setText(tr("Usable: %1 %").arg(100 * quality.usable(), 0, 'f', 1));
  // Cleared in either case, so unchecking the box takes the shading off the chart.
  overlay.shaded.clear();
  if (qualityBox->isChecked())
    for (const FlaggedInterval &f : quality.flagged)
      overlay.shaded.push_back({f.from, f.to, shadeColour(f.flag)});
  showOverlay(overlay);
}

void AnalysisPanel::updateKinetics() {
  const int channel = std::max(channelBox->currentIndex(), 0);
  const std::optional<OcclusionMarks> marks = choice().occlusion;
  // Reset before the early return, so that an old curve does not outlive its marks.
  overlay.curve.reset();
  if (!marks || store.count(channel) == 0) {
    // Emptied so that Copy gives no numbers from an earlier occlusion.
    kinetics = TextTable{};
    showChoiceNeeded(kineticsView,
                     tr("Choose where the cuff was inflated and, after it, where it was released."));
    showOverlay(overlay);
    return;
  }
  const ChannelRows rows = measuredRows();
  const OcclusionKinetics k = occlusionKinetics(rows, *marks);
  kinetics = kineticsTable(k);
  showTable(kineticsView, kinetics);
  // Without a time constant the table is still shown, but no curve is drawn. The values are
  // positional and must follow the member order of FittedCurve; at the release row the curve's
  // exponential is 1, so it starts exactly at endOcclusion.
  if (!std::isnan(k.tau))
    overlay.curve = FittedCurve{
        channel, marks->released, rows.rowAt(k.peakTime) + 1, rows.rowSeconds, k.endOcclusion, k.amplitude,
        k.tau};
  showOverlay(overlay);
}

void AnalysisPanel::updateRamp() {
  const std::optional<RowInterval> ramp = choice().ramp;
  // As with the curve, the old lines go first, whatever happens next.
  overlay.ramp.reset();
  if (!ramp || store.count(std::max(channelBox->currentIndex(), 0)) == 0) {
    showChoiceNeeded(rampView, tr("Choose where the ramp begins and, after it, where it ends."));
    showOverlay(overlay);
    return;
  }
  const ChannelRows rows = measuredRows();
  const RampBreakpoint b = rampBreakpoint(rows, *ramp);
  showTable(rampView, breakpointTable(b));
  // A negative row means there is no breakpoint to draw, though the table is shown. FittedLines
  // takes both intercepts as the values at the split row, not at the ramp's start.
  if (b.row >= 0)
    overlay.ramp = FittedLines{ramp->from,        b.row,         ramp->to,         rows.rowSeconds,
                               b.interceptBefore, b.slopeBefore, b.interceptAfter, b.slopeAfter};
  showOverlay(overlay);
}
