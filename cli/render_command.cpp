/*
 * Draws a measurement CSV as a chart and writes it to an image file. The command line is gathered
 * into one struct, the record is read, and the rows that came before a reader error are still
 * drawn. Exit status 2 stands for wrong arguments, an input that cannot be opened or an image that
 * cannot be written; 1 stands for a reader error that left no rows, or a partial read that was
 * refused.
 */
#include <QFileInfo>
#include <QImageWriter>
#include <QRegularExpression>
#include <cstdio>
#include <memory>

#include "cli/command_specs.h"
#include "cli/commands.h"
#include "cli/record_arguments.h"
#include "data/acquisition.h"
#include "data/recording.h"
#include "data/view_state.h"
#include "files/csv/csv_reader.h"
#include "view/chart_image.h"
#include "view/window_style.h"

namespace {

int fail(const QString &message) {
  std::fprintf(stderr, "kelvra-cli render: %s\n", qPrintable(message));
  return 2;
}

// An integer option's value within [low, high].
bool intOption(const QString &name, const QString &text, int low, int high, int &out, QString &error) {
  // On failure out keeps its value and error names the allowed range, which parse hands on
  // unchanged.
  bool ok = false;
  const int value = text.toInt(&ok);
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

const QString SizeProblem = QStringLiteral("--size takes WIDTHxHEIGHT, each 1 to 16384 pixels");

bool parse(const cli::CommandLine &line, RenderArgs &r, QString &error) {
  // An upper bound that fits an int. Whether such a row exists cannot be tested here, since the
  // file is read only after the parse.
  constexpr int Big = 1 << 30;
  for (const auto &[name, value] : line.options) {
    bool ok = true;
    if (name == u"--out") {
      r.output = value;
    } else if (name == u"--size") {
      // At most five digits a side, so toInt cannot overflow: 99999 is still read as a number and
      // then refused by the 16384 limit.
      static const QRegularExpression shape(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$"));
      const auto m = shape.match(value);
      // Text of the wrong shape becomes 0 by 0, so the range test that follows covers it too.
      const int width = m.hasMatch() ? m.captured(1).toInt() : 0,
                height = m.hasMatch() ? m.captured(2).toInt() : 0;
      // The comma operator sets error first and then makes false the returned value.
      if (width < 1 || height < 1 || width > 16384 || height > 16384) return error = SizeProblem, false;
      r.options.size = QSize(width, height);
    } else if (name == u"--overview") {
      r.options.overview = true;
    } else if (name == u"--first") {
      ok = intOption(name, value, 0, Big, r.options.first, error);
    } else if (name == u"--cursor") {
      ok = intOption(name, value, 0, Big, r.options.cursor, error);
    } else if (name == u"--avg") {
      ok = intOption(name, value, 0, 5, r.options.selectors.ave, error);
    } else if (name == u"--scale") {
      ok = intOption(name, value, 0, 4, r.options.selectors.amp, error);
    } else if (name == u"--data") {
      ok = intOption(name, value, 0, 2, r.options.selectors.data, error);
    } else if (name == u"--sensor") {
      ok = intOption(name, value, 0, 2, r.options.selectors.sensor, error);
    } else if (name == u"--channel") {
      int channel = 1;
      ok = intOption(name, value, 1, 2, channel, error);
      // Channels count from 1 on the command line and from 0 in the chart options: --channel 2 is
      // stored as 1.
      r.options.channel = channel - 1;
    }
    if (!ok) return false;
  }
  if (line.missingValue == u"--out") return error = QStringLiteral("--out needs a file name"), false;
  if (line.missingValue == u"--size") return error = SizeProblem, false;
  if (!line.missingValue.isEmpty())
    return error = line.missingValue + QStringLiteral(" needs a value"), false;
  if (line.positional.size() > 1) return error = QStringLiteral("more than one input file"), false;
  r.input = line.positional.value(0);
  if (r.input.isEmpty() || r.output.isEmpty())
    return error = QString::fromLatin1(cli::RenderCommand.usage).trimmed(), false;
  return true;
}

}  // namespace

int runRender(const QStringList &args) {
  const cli::CommandLine line(cli::RenderCommand, args);
  if (line.ended) return *line.ended;
  RenderArgs r;
  r.options.font = programFont();
  QString error;
  if (!parse(line, r, error)) return fail(error);

  auto store = std::make_unique<Recording>();
  AcquisitionSettings acq;
  ViewState view;
  const CsvReadResult read = csv::readMeasurementCsvFile(r.input, *store, acq, view);
  // Told apart from the other reader errors because there are no rows to draw; it counts as a
  // wrong input, with status 2.
  if (read.error == CsvReadError::CannotOpen) return fail(QStringLiteral("cannot open ") + r.input);
  if (!read.ok()) {
    // The rows before the error are in the store; draw them, as the window shows them.
    std::fprintf(stderr, "kelvra-cli render: %s: line %d: %s\n", qPrintable(r.input), read.line,
                 qPrintable(read.message));
    if (store->length() == 0) return 1;
  }
  // Tested before the drawing, so a refused partial read leaves no image behind.
  if (refusedPartialRead("render", r.input, read, store->length(), line.count("partial") > 0)) return 1;

  const ChartImage chart = renderChartImage(*store, acq, r.options);
  // With no format given, the writer goes by the suffix of the file name, so an unsupported suffix
  // shows up as a failed write.
  QImageWriter writer(r.output);
  if (!writer.write(chart.image))
    return fail(QStringLiteral("cannot write %1: %2").arg(r.output, writer.errorString()));
  std::fprintf(stderr, "paint %.2f ms\n", chart.paintMs);
  return 0;
}
