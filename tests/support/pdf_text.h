#pragma once

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A PDF as poppler's tools read it: its text page by page (pdftotext -layout, pages split at the form
// feed), its page size in points (pdfinfo) and a page as an image (pdftoppm). Empty when the tools
// are missing or fail.
namespace pdf_text {

inline QString run(const QString &tool, const QStringList &arguments) {
  QProcess process;
  process.start(tool, arguments);
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0)
    return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

inline QStringList pages(const QString &path) {
  QStringList pages = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")})
                          .split(QLatin1Char('\f'));
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

// "842 x 595" for an A4 page across, from "Page size: 842 x 595 pts (A4)".
inline QString pageSize(const QString &path) {
  const QString info = run(QStringLiteral("pdfinfo"), {path});
  const qsizetype at = info.indexOf(QLatin1String("Page size:"));
  if (at < 0) return {};
  return info.mid(at + 10).section(QLatin1String("pts"), 0, 0).trimmed();
}

// Page `page` (from 1) at `dpi` dots per inch.
inline QImage pageImage(const QString &path, int page, int dpi) {
  QTemporaryDir folder;
  const QString prefix = folder.filePath(QStringLiteral("page"));
  const QString n = QString::number(page);
  run(QStringLiteral("pdftoppm"),
      {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), n,
       QStringLiteral("-l"), n, QStringLiteral("-singlefile"), path, prefix});
  return QImage(prefix + QStringLiteral(".png"));
}

}  // namespace pdf_text
