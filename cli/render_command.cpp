#include <QFileInfo>
#include <QImageWriter>
#include <QRegularExpression>
#include <cstdio>
#include <memory>

#include "cli/commands.h"
#include "data/acquisition.h"
#include "data/recording.h"
#include "data/view_state.h"
#include "files/csv_reader.h"
#include "view/chart_image.h"
#include "view/window_style.h"

namespace {

int fail(const QString &message) {
  std::fprintf(stderr, "kelvra-cli render: %s\n", qPrintable(message));
  return 2;
}

// Reads `--name value` as an integer within [low, high].
bool intOption(const QStringList &args, qsizetype &i, int low, int high, int &out, QString &error) {
  const QString name = args[i];
  if (i + 1 >= args.size()) {
    error = name + QStringLiteral(" needs a value");
    return false;
  }
  bool ok = false;
  const int value = args[++i].toInt(&ok);
  if (!ok || value < low || value > high) {
    error = QStringLiteral("%1 takes a whole number from %2 to %3").arg(name).arg(low).arg(high);
    return false;
  }
  out = value;
  return true;
}

struct RenderArgs {
  QString input, output;
  ChartImageOptions options;
};

bool parse(const QStringList &args, RenderArgs &r, QString &error) {
  constexpr int Big = 1 << 30;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString &a = args[i];
    bool ok = true;
    if (a == u"--out") {
      if (i + 1 >= args.size()) return error = QStringLiteral("--out needs a file name"), false;
      r.output = args[++i];
    } else if (a == u"--size") {
      static const QRegularExpression shape(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$"));
      const auto m = i + 1 < args.size() ? shape.match(args[++i]) : QRegularExpressionMatch();
      const int width = m.hasMatch() ? m.captured(1).toInt() : 0,
                height = m.hasMatch() ? m.captured(2).toInt() : 0;
      if (width < 1 || height < 1 || width > 16384 || height > 16384)
        return error = QStringLiteral("--size takes WIDTHxHEIGHT, each 1 to 16384 pixels"), false;
      r.options.size = QSize(width, height);
    } else if (a == u"--overview") {
      r.options.overview = true;
    } else if (a == u"--first") {
      ok = intOption(args, i, 0, Big, r.options.first, error);
    } else if (a == u"--cursor") {
      ok = intOption(args, i, 0, Big, r.options.cursor, error);
    } else if (a == u"--avg") {
      ok = intOption(args, i, 0, 5, r.options.selectors.ave, error);
    } else if (a == u"--scale") {
      ok = intOption(args, i, 0, 4, r.options.selectors.amp, error);
    } else if (a == u"--data") {
      ok = intOption(args, i, 0, 2, r.options.selectors.data, error);
    } else if (a == u"--sensor") {
      ok = intOption(args, i, 0, 2, r.options.selectors.sensor, error);
    } else if (a == u"--channel") {
      int channel = 1;
      ok = intOption(args, i, 1, 2, channel, error);
      r.options.channel = channel - 1;
    } else if (a.startsWith(u"--")) {
      return error = QStringLiteral("unknown option ") + a, false;
    } else if (r.input.isEmpty()) {
      r.input = a;
    } else {
      return error = QStringLiteral("more than one input file"), false;
    }
    if (!ok) return false;
  }
  if (r.input.isEmpty() || r.output.isEmpty())
    return error = QStringLiteral(
               "usage: kelvra-cli render FILE.csv --out IMAGE.png [--size WxH] [--overview] "
               "[--first N] [--cursor N] [--avg 0..5] [--scale 0..4] [--data 0..2] "
               "[--sensor 0..2] [--channel 1|2]"),
           false;
  return true;
}

}  // namespace

int runRender(const QStringList &args) {
  RenderArgs r;
  r.options.font = programFont();
  QString error;
  if (!parse(args, r, error)) return fail(error);

  auto store = std::make_unique<Recording>();
  AcquisitionSettings acq;
  ViewState view;
  const CsvReadResult read = readMeasurementCsvFile(r.input, *store, acq, view);
  if (read.error == CsvReadError::CannotOpen) return fail(QStringLiteral("cannot open ") + r.input);
  if (!read.ok()) {
    // The rows before the error are in the store; draw them, as the window shows them.
    std::fprintf(stderr, "kelvra-cli render: %s: line %d: %s\n", qPrintable(r.input), read.line,
                 qPrintable(read.message));
    if (store->length() == 0) return 1;
  }

  const ChartImage chart = renderChartImage(*store, acq, r.options);
  QImageWriter writer(r.output);
  if (!writer.write(chart.image))
    return fail(QStringLiteral("cannot write %1: %2").arg(r.output, writer.errorString()));
  std::fprintf(stderr, "paint %.2f ms\n", chart.paintMs);
  return 0;
}
