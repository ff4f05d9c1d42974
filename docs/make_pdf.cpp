// Turns the Markdown user manual into the PDF help document, with the toolkit's own rendering.
// usage: kelvra-make-pdf MANUAL.md OUT.pdf
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>
#include <cstdio>

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fputs("usage: kelvra-make-pdf MANUAL.md OUT.pdf\n", stderr);
    return 2;
  }
  QFile source(QString::fromLocal8Bit(argv[1]));
  if (!source.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  QTextDocument document;
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(10);
  document.setDefaultFont(font);
  const QString markdown = QString::fromUtf8(source.readAll());
  document.setMarkdown(markdown);
  // The document's title is the manual's first heading, in the manual's language.
  const QString title =
      markdown.section(QLatin1Char('\n'), 0, 0).remove(QRegularExpression(QStringLiteral("^#+\\s*")));

  QPdfWriter writer(QString::fromLocal8Bit(argv[2]));
  writer.setTitle(title);
  writer.setCreator(QStringLiteral("Kelvra"));
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18),
                                   QPageLayout::Millimeter));
  document.print(&writer);
  return 0;
}
