// Turns the Markdown user manual into the PDF help document, with the toolkit's own rendering.
// usage: kelvra-make-pdf MANUAL.md OUT.pdf
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <cstdio>

namespace {

// The pictures are read beside the manual; a screenshot wider than the page is drawn at the text's
// width.
void fitPictures(QTextDocument &document, const QString &folder) {
  constexpr double TextWidth = 480;  // A4 within its margins (174 mm), in points
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      QTextImageFormat picture = fragment.charFormat().toImageFormat();
      if (!picture.isValid()) continue;
      const QImage image(folder + QLatin1Char('/') + picture.name());
      if (image.isNull()) continue;
      document.addResource(QTextDocument::ImageResource, QUrl(picture.name()), image);
      if (image.width() <= TextWidth) continue;
      picture.setWidth(TextWidth);
      picture.setHeight(TextWidth * image.height() / image.width());
      QTextCursor cursor(&document);
      cursor.setPosition(fragment.position());
      cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
      cursor.setCharFormat(picture);
    }
}

}  // namespace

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
  // Pictures are named relative to the manual.
  const QFileInfo manual(source.fileName());
  document.setBaseUrl(QUrl::fromLocalFile(manual.absolutePath() + QLatin1Char('/')));
  document.setMarkdown(markdown);
  fitPictures(document, manual.absolutePath());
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
