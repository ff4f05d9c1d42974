#include "view/record_report.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include "analysis/mark_picks.h"
#include "data/date_time.h"
#include "view/analysis_tables.h"
#include "view/chart_painter.h"

namespace {

// The report's texts; a context of their own, so that lupdate finds them.
struct Report {
  Q_DECLARE_TR_FUNCTIONS(Report)
};

constexpr int Dpi = 96;  // layout units: pixels at 96 per inch

// Writes lines and tables down the pages, starting a new page when the next line does not fit.
class PageFlow {
 public:
  // Each page starts with `heading` and its number of `pages` (0: not known yet).
  PageFlow(QPdfWriter &writer, QPainter &painter, const QString &heading, int pages)
      : writer(writer), p(painter), heading(heading), pages(pages) {
    const QRect page = writer.pageLayout().paintRectPixels(writer.resolution());
    width = page.width();
    height = page.height();
    line = p.fontMetrics().height() + 2;
    startPage();
  }
  int pageCount() const { return page; }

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
  void gap(int pixels) { y += pixels; }

  void table(const TextTable &t) {
    QList<int> widths;
    const QFontMetrics fm = p.fontMetrics();
    for (int c = 0; c < t.header.size(); ++c) {
      int w = fm.horizontalAdvance(t.header[c]);
      for (const QStringList &row : t.rows) w = std::max(w, fm.horizontalAdvance(row.value(c)));
      widths.append(w + 12);
    }
    tableRow(t.header, widths, true);
    for (const QStringList &row : t.rows) {
      if (room(line)) tableRow(t.header, widths, true);
      tableRow(row, widths, false);
    }
  }

  // The next `h` pixels, on a new page when they do not fit; true when a page was started.
  bool room(int h) {
    if (y + h <= height) return false;
    writer.newPage();
    startPage();
    return true;
  }
  QRect take(int h) {
    room(h);
    const QRect r(0, y, width, h);
    y += h;
    return r;
  }
  int pageWidth() const { return width; }

 private:
  void startPage() {
    ++page;
    p.save();
    p.setPen(Qt::darkGray);
    const QRect top(0, 0, width, line);
    p.drawText(top, Qt::AlignLeft | Qt::AlignVCenter, heading);
    p.drawText(
        top, Qt::AlignRight | Qt::AlignVCenter,
        pages > 0 ? Report::tr("Page %1 of %2").arg(page).arg(pages) : Report::tr("Page %1").arg(page));
    p.drawLine(0, line, width, line);
    p.restore();
    y = line + 6;
  }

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
  QString heading;
  int pages = 0, page = 0;
  int width = 0, height = 0, line = 0, y = 0;
};

QString timeText(DateTime value) {
  return formatDateTime(QStringLiteral("yyyy/mm/dd hh:nn:ss"), value);
}

void writeHeader(PageFlow &flow, const Recording &store, const AcquisitionSettings &settings,
                 const QString &recordFile) {
  flow.text(Report::tr("Kelvra record report"), true);
  flow.text(Report::tr("File: %1")
                .arg(recordFile.isEmpty() ? Report::tr("not saved") : QFileInfo(recordFile).fileName()));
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

void drawOverview(QPainter &p, const QRect &area, const Recording &store, const AcquisitionSettings &settings,
                  const ChartSelectors &selectors, int selectedCh) {
  ViewState view;
  view.selectedChannel = selectedCh;
  view.overviewMode = true;
  view.overviewLength = store.length();
  const ChartScale scale = chartScale(selectors.ave, selectors.amp);
  view.chartPoints =
      chartLayout(area.width(), area.height(), p.fontMetrics().height(), false, scale).samplesAcross;
  ScrollBarModel bar;
  const ChartInputs in{store, settings, view, selectors, bar};
  p.save();
  p.translate(area.topLeft());
  p.setClipRect(QRect(QPoint(0, 0), area.size()));
  ChartPainter().paintOverview(p, area.size(), in);
  p.restore();
  p.setPen(QPen(Qt::black, 1));
  p.drawRect(area.adjusted(0, 0, -1, -1));
}

TextTable eventTable(const Recording &store, const AcquisitionSettings &settings) {
  TextTable t;
  t.header = {Report::tr("Mark"),     Report::tr("Label"),   Report::tr("Row"),
              Report::tr("Time [s]"), Report::tr("Elapsed"), Report::tr("Marked by")};
  const double rowSeconds = channelRows(store, settings, 0).rowSeconds;
  const std::vector<Mark> marks = store.marks();
  for (size_t i = 0; i < marks.size(); ++i) {
    const Mark &m = marks[i];
    t.rows.append({QString::number(i + 1), m.details.label, QString::number(m.row),
                   QString::number(m.row * rowSeconds, 'f', 2), elapsedText(m.row * rowSeconds),
                   m.source == MarkSource::Operator
                       ? Report::tr("operator")
                       : Report::tr("sensor CH%1").arg(m.list - OperatorEvents)});
  }
  return t;
}

// The statistics of every interval between marks, each row named by the marks that bound it.
TextTable markIntervalTable(const Recording &store, const AcquisitionSettings &settings) {
  const std::vector<MarkInterval> named = mark_picks::markIntervals(store);
  std::vector<RowInterval> intervals;
  for (const MarkInterval &interval : named) intervals.push_back(interval.rows);
  const std::vector<Signal> signalList = {Signal::StO2, Signal::OXHb, Signal::DXHb, Signal::TOHb};
  TextTable t = intervalTable(store, settings, intervals, signalList);
  t.header.insert(1, Report::tr("Between marks"));
  for (qsizetype r = 0; r < t.rows.size(); ++r) {
    const MarkInterval &interval = named[(r / signalList.size()) % named.size()];
    t.rows[r].insert(1, Report::tr("%1 to %2")
                            .arg(interval.from.isEmpty() ? Report::tr("start") : interval.from,
                                 interval.to.isEmpty() ? Report::tr("end") : interval.to));
  }
  return t;
}

// The usable fraction of each channel, then the occlusion's measures and the ramp's breakpoint on
// the chosen channel, with the flagged rows left out.
void writeAnalysis(PageFlow &flow, const Recording &store, const AcquisitionSettings &settings,
                   const AnalysisChoice &analysis) {
  std::vector<ChannelQuality> qualities;
  for (int ch = 0; ch < std::clamp(store.channelCount, 0, 2); ++ch)
    qualities.push_back(signalQuality(channelRows(store, settings, ch)));
  if (qualities.empty()) return;
  const double rowSeconds = channelRows(store, settings, 0).rowSeconds;
  flow.gap(10);
  flow.text(
      Report::tr("Signal quality (flagged seconds per reason; usable: the share of samples without a flag)"),
      true);
  flow.table(qualityTable(qualities, rowSeconds));

  const int ch = std::clamp(analysis.channel, 0, static_cast<int>(qualities.size()) - 1);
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

// Lays the report out on the writer's pages, `pages` of them when known (0 when not); the number
// of pages it took.
int layOut(QPdfWriter &writer, QPainter &p, const ReportInputs &in, int pages) {
  const QString file =
      in.recordFile.isEmpty() ? Report::tr("not saved") : QFileInfo(in.recordFile).fileName();
  PageFlow flow(writer, p, Report::tr("Kelvra record report: %1").arg(file), pages);
  writeHeader(flow, in.store, in.settings, in.recordFile);
  flow.gap(6);
  drawOverview(p, flow.take(360), in.store, in.settings, in.selectors, in.selectedCh);
  flow.gap(10);

  const TextTable events = eventTable(in.store, in.settings);
  flow.text(events.rows.isEmpty() ? Report::tr("Marks: none") : Report::tr("Marks"), true);
  if (!events.rows.isEmpty()) flow.table(events);
  flow.gap(10);
  flow.text(Report::tr("Statistics of the intervals between marks (StO2 in %, haemoglobin in mM, times in s "
                       "from the first row)"),
            true);
  flow.table(markIntervalTable(in.store, in.settings));
  writeAnalysis(flow, in.store, in.settings, in.analysis);
  return flow.pageCount();
}

void setUp(QPdfWriter &writer) {
  writer.setResolution(Dpi);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                   QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
  writer.setTitle(Report::tr("Kelvra record report"));
  writer.setCreator(QStringLiteral("Kelvra"));
}

bool begin(QPainter &p, QPdfWriter &writer) {
  if (!p.begin(&writer)) return false;
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(11);
  p.setFont(font);
  return true;
}

}  // namespace

Outcome writeRecordReport(const QString &path, const ReportInputs &in) {
  // A first layout into memory counts the pages, so that every page can say "Page 2 of 5".
  QBuffer counted;
  counted.open(QIODevice::WriteOnly);
  int pages = 0;
  {
    QPdfWriter writer(&counted);
    setUp(writer);
    QPainter p;
    if (begin(p, writer)) pages = layOut(writer, p, in, 0);
  }
  QPdfWriter writer(path);
  setUp(writer);
  QPainter p;
  if (!begin(p, writer)) return Outcome::failure(Report::tr("Unable to create file."));
  layOut(writer, p, in, pages);
  if (!p.end()) return Outcome::failure(Report::tr("Unable to write the file completely."));
  return {};
}
