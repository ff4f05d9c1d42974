/*
 * Maps export formats to file extensions and back through one table, and hands a record to the
 * writer of the chosen format. writeFile makes the checks that need no writer first, so that a
 * refused record touches no file. EDF and BDF go through the on-demand call, while the FIT writer
 * is called directly.
 */
#include "files/export_format.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "files/edf_library.h"
#include "files/export_record.h"
#include "files/fit/fit_writer.h"
#include "files/snirf_library.h"

namespace {

struct Named {
  ExportFormat format;
  const char *extension;
};
constexpr Named Formats[] = {{ExportFormat::Snirf, "snirf"},
                             {ExportFormat::Edf, "edf"},
                             {ExportFormat::Bdf, "bdf"},
                             {ExportFormat::Fit, "fit"}};

}  // namespace

std::optional<ExportFormat> exports::formatOf(const QString &path) {
  const QString suffix = QFileInfo(path).suffix();
  for (const Named &named : Formats)
    if (suffix.compare(QLatin1String(named.extension), Qt::CaseInsensitive) == 0) return named.format;
  // A name without an extension has an empty suffix, which equals no entry of the table, and so
  // ends here too.
  return std::nullopt;
}

QString exports::extension(ExportFormat format) {
  for (const Named &named : Formats)
    if (named.format == format) return QLatin1String(named.extension);
  return {};
}

Outcome exports::writeFile(ExportFormat format, const QString &path, const Recording &store,
                           const AcquisitionSettings &settings, const ExportOptions &options) {
  if (settings.unknownIntervalMs)
    return Outcome::failure(
        QCoreApplication::translate("Files",
                                    "The record's sampling interval (%1 ms) is none of the "
                                    "sensor's: the times of its rows are unknown.")
            .arg(*settings.unknownIntervalMs));
  // The count is ExportRecord's, the greatest of the record's length and its channels' sample
  // counts, not the stored length alone.
  if (const int rows = ExportRecord(store, settings).rows(); format == ExportFormat::Snirf && rows < 2)
    return Outcome::failure(
        QCoreApplication::translate("Files", "A SNIRF file needs at least two rows; the record has %1.")
            .arg(rows));
  switch (format) {
    case ExportFormat::Snirf:
      return snirf::writeSnirfFileOnDemand(path, store, settings, {options.subjectId});
    case ExportFormat::Edf:
    case ExportFormat::Bdf:
      // Both formats share one writer; the value in braces sets EdfOptions::bdf, true for Bdf
      // alone.
      return edf::writeEdfFileOnDemand(path, store, settings, {format == ExportFormat::Bdf});
    case ExportFormat::Fit:
      return fit::writeFitFile(path, store, settings, {options.channel});
  }
  return {};
}
