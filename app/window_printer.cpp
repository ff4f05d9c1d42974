#include "app/window_printer.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QUrl>
#include <QWidget>

#include "app/print_layout.h"
#include "files/settings/install_layout.h"
#include "files/settings/print_settings.h"
#include "ui/operator.h"

WindowPrinter::WindowPrinter(QWidget &window, Operator &op, const QString &iniFileName,
                             std::function<Printout()> printout)
    : window(window), op(op), iniFileName(iniFileName), printout(std::move(printout)) {
  choosePrinter = [this](QPrinter &p) {
    QPrintDialog dialog(&p, &this->window);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialog.exec() == QDialog::Accepted;
  };
}

WindowPrinter::~WindowPrinter() = default;

// Made on first use: a printer loads the print system's plug-in and asks the print service for
// its printers, which costs the start of the program more than everything else it builds.
QPrinter &WindowPrinter::chosenPrinter() {
  if (!printer) {
    printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The chart is wide: across the long side of the paper.
    printer->setPageOrientation(QPageLayout::Landscape);
  }
  return *printer;
}

bool WindowPrinter::choose() {
  if (!choosePrinter(chosenPrinter())) return false;
  chosen = true;
  const bool pdf = printer->outputFormat() == QPrinter::PdfFormat;
  const Outcome kept = settings_file::savePrintChoice(
      iniFileName, {pdf ? QString() : printer->printerName(), pdf ? printer->outputFileName() : QString()});
  if (!kept.ok()) op.showError(kept.message);
  return true;
}

void WindowPrinter::printSetup() {
  choose();
}

bool WindowPrinter::findPrinter() {
  QPrinter &printer = chosenPrinter();
  const PrintChoice last = settings_file::loadPrintChoice(iniFileName);
  if (!last.printer.isEmpty() && !QPrinterInfo::printerInfo(last.printer).isNull()) {
    printer.setPrinterName(last.printer);
    return true;
  }
  const QPrinterInfo fallback = QPrinterInfo::defaultPrinter();
  if (!fallback.isNull()) {
    printer.setPrinterName(fallback.printerName());
    return true;
  }
  // No printer at all: the dialog offers a PDF file, the one of last time if there was one.
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(!last.pdfFile.isEmpty() ? last.pdfFile
                                                    : QDir::current().filePath(QStringLiteral("Kelvra.pdf")));
  return choose();
}

void WindowPrinter::print() {
  // A PDF file is never overwritten unseen: the dialog comes each time, with the last file.
  const bool ready =
      chosen ? chosenPrinter().outputFormat() != QPrinter::PdfFormat || choose() : findPrinter();
  if (!ready) return;
  QPrinter &printer = chosenPrinter();
  if (!printer.isValid()) {
    op.beep();
    op.showError(QCoreApplication::translate("Kelvra", "No printer is available."));
    return;
  }
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  QPainter painter;
  if (!painter.begin(&printer)) {
    op.beep();
    const bool pdf = printer.outputFormat() == QPrinter::PdfFormat;
    op.showError(QCoreApplication::translate("Kelvra", "Unable to print on %1.")
                     .arg(pdf ? QDir::toNativeSeparators(printer.outputFileName()) : printer.printerName()));
    return;
  }
  const Printout out = printout();
  QFont font = window.font();
  font.setPointSizeF(9);
  painter.setFont(font);
  const int line = painter.fontMetrics().lineSpacing();
  // A blank line between the heading and the picture.
  const PrintPlacement at = printPlacement(out.area.size(), page.size(), line * (out.heading.size() + 1));
  for (int i = 0; i < out.heading.size(); ++i)
    painter.drawText(QRect(at.heading.left(), at.heading.top() + i * line, at.heading.width(), line),
                     Qt::AlignLeft | Qt::AlignVCenter, out.heading[i]);
  painter.translate(at.picture.topLeft());
  painter.scale(at.scale, at.scale);
  // Drawn by the widgets themselves, so lines and texts stay sharp at the printer's resolution.
  out.sheet->render(&painter, QPoint(), QRegion(out.area), QWidget::DrawChildren);
  painter.end();
}

QString helpDocumentPath() {
  const QString english = QStringLiteral("Kelvra_win_en.pdf");
  //: The file name of the manual in the interface's language.
  const QString translated = QCoreApplication::translate("Kelvra", "Kelvra_win_en.pdf");
  const QStringList folders = install_layout::helpDocumentFolders(QCoreApplication::applicationFilePath());
  for (const QString &name : {translated, english})
    for (const QString &folder : folders)
      if (QFileInfo::exists(QDir(folder).filePath(name))) return QDir(folder).filePath(name);
  return QDir(folders.first()).filePath(translated);
}

bool openHelpDocument(const QString &path) {
  return QFileInfo(path).isFile() && QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
