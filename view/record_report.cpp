/*
 * Builds a PDF report by drawing from the top of the first page downwards: header lines, overview
 * chart, marks, interval statistics and, last, signal quality with the chosen analyses. One
 * painter and one PageFlow serve the whole document, and the flow's current height is the state
 * the sections share, so the order of the calls is the order on paper. Text and tables go through
 * the flow, which breaks pages, while the chart reserves a rectangle from it and paints there
 * directly. Failure is detected when painting begins and when it ends, and is returned as an
 * Outcome.
 */
#include "view/record_report.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include "data/date_time.h"
#include "view/analysis_tables.h"
#include "view/chart_painter.h"

namespace {

// The report's texts; a context of their own, so that lupdate finds them.
struct Report {
  Q_DECLARE_TR_FUNCTIONS(Report)
};

constexpr int Dpi = 96;      // layout units: pixels at 96 per inch
constexpr int AmpSteps = 5;  // the haemoglobin scales of the chart, x0.25 to x4

// Writes lines and tables down the pages, starting a new page when the next line does not fit.
class PageFlow {
 public:
  // Measures the page and the line height once, so the writer's resolution and page layout must be
  // set, and the painter begun with its final font, before a flow is made.
  PageFlow(QPdfWriter &writer, QPainter &painter) : writer(writer), p(painter) {
    const QRect page = writer.pageLayout().paintRectPixels(writer.resolution());
    width = page.width();
    height = page.height();
    line = p.fontMetrics().height() + 2;
  }

  // Draws one line without wrapping. Bold is set on a copy of the font and undone by restore(), so
  // table() goes on measuring with the regular font.
  void text(const QString &s, bool bold = false) {
    room(line);
    QFont f = p.font();
    f.setBold(bold);
    p.save();
    p.setFont(f);
    p.drawText(QRect(0, y, width, line), Qt::AlignLeft | Qt::AlignVCenter, s);
    p.restore();
    y += line;
  }
  // Does not look at the page's end: the next room() does, and as that sets y to 0, a gap left at
  // the foot of a page is not carried over to the next.
  void gap(int pixels) { y += pixels; }

  void table(const TextTable &t) {
    QList<int> widths;
    const QFontMetrics fm = p.fontMetrics();
    for (int c = 0; c < t.header.size(); ++c) {
      // A column is as wide as its widest cell, header included, plus 12 pixels. value(c) yields
      // an empty text for a row with fewer cells, which then adds no width.
      int w = fm.horizontalAdvance(t.header[c]);
      for (const QStringList &row : t.rows) w = std::max(w, fm.horizontalAdvance(row.value(c)));
      widths.append(w + 12);
    }
    tableRow(t.header, widths, true);
    for (const QStringList &row : t.rows) {
      // room() must come before the row is drawn; when it starts a page, the header is repeated so
      // that the columns stay named there.
      if (room(line)) tableRow(t.header, widths, true);
      tableRow(row, widths, false);
    }
  }

  // The next `h` pixels, on a new page when they do not fit; true when a page was started.
  bool room(int h) {
    // A block that ends exactly at the page's height still fits.
    if (y + h <= height) return false;
    writer.newPage();
    y = 0;
    return true;
  }
  // Moves y past the block before the caller draws in it, so whatever is written next lands below
  // the returned rectangle.
  QRect take(int h) {
    room(h);
    const QRect r(0, y, width, h);
    y += h;
    return r;
  }
  int pageWidth() const { return width; }

 private:
  // Draws at y and advances it without checking for room. Cells are right-aligned and end 6 pixels
  // before the next column: a widest cell of 50 pixels makes a column of 62, with the text ending
  // at 56.
  void tableRow(const QStringList &cells, const QList<int> &widths, bool header) {
    int x = 0;
    if (header) p.fillRect(QRect(0, y, width, line), QColor(230, 230, 230));
    for (int c = 0; c < cells.size() && c < widths.size(); ++c) {
      p.drawText(QRect(x, y, widths[c] - 6, line), Qt::AlignRight | Qt::AlignVCenter, cells[c]);
      x += widths[c];
    }
    y += line;
  }

  QPdfWriter &writer;
  QPainter &p;
  // y is the top of the next item on the current page.
  int width = 0, height = 0, line = 0, y = 0;
};

QString timeText(DateTime value) {
  // In this pattern mm is the month and nn the minute.
  return formatDateTime(QStringLiteral("yyyy/mm/dd hh:nn:ss"), value);
}

void writeHeader(PageFlow &flow, const Recording &store, const AcquisitionSettings &settings,
                 const QString &recordFile) {
  flow.text(Report::tr("Kelvra record report"), true);
  flow.text(Report::tr("File: %1")
                .arg(recordFile.isEmpty() ? Report::tr("not saved") : QFileInfo(recordFile).fileName()));
  // An index outside its table takes the nearest entry instead of reading past the end; the two
  // range indices below are limited the same way.
  const int rate = std::clamp(settings.rateIndex, 0, RateCount - 1);
  for (int ch = 0; ch < std::clamp(store.channelCount, 0, 2); ++ch)
    flow.text(Report::tr("CH%1  S/N %2   start %3   end %4   thickness %5 mm")
                  .arg(ch + 1)
                  .arg(store.dataSerial[ch], timeText(store.startTime[ch]), timeText(store.lastTime[ch]))
                  .arg(settings.fatThick[ch], 0, 'f', 1));
  flow.text(
      Report::tr("Rate %1 ms (%2 samples/s)   accelerometer range %3 G   gyroscope range %4 deg/s   %5 rows")
          .arg(RateInterval[rate])
          .arg(RateFrequency[rate])
          .arg(AccRangeTable[std::clamp(settings.accRange, 0, AccRangeCount - 1)])
          .arg(GyroRangeTable[std::clamp(settings.gyroRange, 0, GyroRangeCount - 1)])
          .arg(store.length()));
}

// The chart's haemoglobin trace is OXHb; the report takes the largest scale that shows all of it.
ChartSelectors fittingSelectors(const Recording &store, const AcquisitionSettings &settings) {
  // Starting both at 0 keeps the zero line in the range, and leaves 0 to 0 when no channel has a
  // usable OXHb sample.
  double low = 0, high = 0;
  for (int ch = 0; ch < std::clamp(store.channelCount, 0, 2); ++ch) {
    const SignalStats oxhb = intervalStats(channelRows(store, settings, ch), {0, store.length()})
                                 .signal[static_cast<int>(Signal::OXHb)];
    // With n at 0 the channel has no minimum or maximum to take, so it leaves the range alone.
    if (oxhb.n > 0) low = std::min(low, oxhb.min), high = std::max(high, oxhb.max);
  }
  ChartSelectors selectors;
  // Tries indices 4 to 1 and stops at the first whose scale holds the range: if 4 and 3 are too
  // small and 2 fits, amp stays 2. Index 0 is taken untested, as the fallback for a trace that
  // fits none of the others.
  for (selectors.amp = AmpSteps - 1; selectors.amp > 0; --selectors.amp) {
    const ChartScale scale = chartScale(0, selectors.amp);
    if (low >= scale.lo && high <= scale.hi) break;
  }
  return selectors;
}

void drawOverview(QPainter &p, const QRect &area, const Recording &store, const AcquisitionSettings &settings,
                  int selectedCh) {
  // A view state of its own, covering the whole record, so the drawing does not depend on where
  // the window is scrolled or zoomed.
  ViewState view;
  view.selectedChannel = selectedCh;
  view.overviewMode = true;
  view.overviewLength = store.length();
  const ChartSelectors selectors = fittingSelectors(store, settings);
  const ChartScale scale = chartScale(selectors.ave, selectors.amp);
  // The number of samples across comes from the layout of this rectangle and must be set before
  // painting.
  view.chartPoints =
      chartLayout(area.width(), area.height(), p.fontMetrics().height(), false, scale).samplesAcross;
  ScrollBarModel bar;
  const ChartInputs in{store, settings, view, selectors, bar};
  p.save();
  // The chart code is given only a size, so the origin is moved to the area's corner and drawing
  // is clipped to it. The restore below returns to page coordinates, which the frame needs.
  p.translate(area.topLeft());
  p.setClipRect(QRect(QPoint(0, 0), area.size()));
  ChartPainter().paintOverview(p, area.size(), in);
  p.restore();
  p.setPen(QPen(Qt::black, 1));
  // A one-pixel outline reaches one pixel beyond the rectangle's width and height; the adjustment
  // keeps its right and bottom edges inside the area.
  p.drawRect(area.adjusted(0, 0, -1, -1));
}

TextTable eventTable(const Recording &store, const AcquisitionSettings &settings) {
  TextTable t;
  t.header = {Report::tr("Event"), Report::tr("Row"), Report::tr("Time [s]"), Report::tr("Elapsed"),
              Report::tr("Marked by")};
  // Marks are stored by row, so their time is row times seconds per row: row 250 at 0.1 s gives
  // 25.00. The first channel's row time serves marks of every source.
  const double rowSeconds = channelRows(store, settings, 0).rowSeconds;
  // Indexed by a mark's list, which must be 0 to 2.
  const QString sources[3] = {Report::tr("operator"), Report::tr("sensor CH1"), Report::tr("sensor CH2")};
  for (const Mark &m : store.marks())
    t.rows.append({m.details.label, QString::number(m.row), QString::number(m.row * rowSeconds, 'f', 2),
                   elapsedText(m.row * rowSeconds), sources[m.list]});
  return t;
}

// The usable fraction of each channel, then the occlusion's measures and the ramp's breakpoint on
// the chosen channel, with the flagged rows left out.
void writeAnalysis(PageFlow &flow, const Recording &store, const AcquisitionSettings &settings,
                   const AnalysisChoice &analysis) {
  std::vector<ChannelQuality> qualities;
  for (int ch = 0; ch < std::clamp(store.channelCount, 0, 2); ++ch)
    qualities.push_back(signalQuality(channelRows(store, settings, ch)));
  // Besides skipping an empty section, this guarantees the clamp of the channel below a range with
  // at least one entry.
  if (qualities.empty()) return;
  const double rowSeconds = channelRows(store, settings, 0).rowSeconds;
  flow.gap(10);
  flow.text(
      Report::tr("Signal quality (flagged seconds per reason; usable: the share of samples without a flag)"),
      true);
  flow.table(qualityTable(qualities, rowSeconds));

  // A choice of the second channel falls back to the first when the record has only one.
  const int ch = std::clamp(analysis.channel, 0, static_cast<int>(qualities.size()) - 1);
  // The quality and the rows must belong to the same channel, as the flags of one are applied to
  // the other. Both analyses below work on this reduced set.
  const ChannelRows rows = qualities[ch].leavingOut(channelRows(store, settings, ch));
  if (analysis.occlusion) {
    flow.gap(10);
    flow.text(Report::tr("Occlusion on CH%1: inflated at %2 s, released at %3 s, recovery to %4 s")
                  .arg(ch + 1)
                  .arg(rows.time(analysis.occlusion->occluded), 0, 'f', 2)
                  .arg(rows.time(analysis.occlusion->released), 0, 'f', 2)
                  .arg(rows.time(analysis.occlusion->recoveryEnd), 0, 'f', 2),
              true);
    flow.table(kineticsTable(occlusionKinetics(rows, *analysis.occlusion)));
  }
  if (analysis.ramp) {
    flow.gap(10);
    flow.text(Report::tr("Ramp on CH%1 from %2 s to %3 s")
                  .arg(ch + 1)
                  .arg(rows.time(analysis.ramp->from), 0, 'f', 2)
                  .arg(rows.time(analysis.ramp->to), 0, 'f', 2),
              true);
    flow.table(breakpointTable(rampBreakpoint(rows, *analysis.ramp)));
  }
}

}  // namespace

Outcome writeRecordReport(const QString &path, const Recording &store, const AcquisitionSettings &settings,
                          int selectedCh, const QString &recordFile, const AnalysisChoice &analysis) {
  // Declared before the painter, so that on every return the painter is destroyed first, while its
  // device still exists.
  QPdfWriter writer(path);
  // Resolution and layout come before begin(), since the flow takes its page size from them: A4
  // landscape less 12 mm margins is about 1031 by 703 pixels at 96 per inch.
  writer.setResolution(Dpi);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                   QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
  writer.setTitle(Report::tr("Kelvra record report"));
  writer.setCreator(QStringLiteral("Kelvra"));
  QPainter p;
  if (!p.begin(&writer)) return Outcome::failure(Report::tr("Unable to create file."));
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(11);
  p.setFont(font);

  PageFlow flow(writer, p);
  writeHeader(flow, store, settings, recordFile);
  flow.gap(6);
  drawOverview(p, flow.take(360), store, settings, selectedCh);
  flow.gap(10);

  const TextTable events = eventTable(store, settings);
  // The heading is written even without marks, so the reader sees that there were none.
  flow.text(events.rows.isEmpty() ? Report::tr("Events: none") : Report::tr("Events"), true);
  if (!events.rows.isEmpty()) flow.table(events);
  flow.gap(10);
  flow.text(
      Report::tr(
          "Statistics of the event intervals (StO2 in %, haemoglobin in mM, times in s from the first row)"),
      true);
  flow.table(intervalTable(store, settings, eventIntervals(eventRows(store), store.length()),
                           {Signal::StO2, Signal::OXHb, Signal::DXHb, Signal::TOHb}));
  writeAnalysis(flow, store, settings, analysis);
  // Ending the painter completes the PDF, so success can be reported only after this call.
  if (!p.end()) return Outcome::failure(Report::tr("Unable to write the file completely."));
  return {};
}
