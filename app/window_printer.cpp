#include "app/window_printer.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>

#include "app/print_layout.h"
#include "data/operator.h"
#include "files/install_layout.h"

WindowPrinter::WindowPrinter(QMainWindow &window, Operator &op) : window(window), op(op) {}

WindowPrinter::~WindowPrinter() = default;

// Made on first use: a printer loads the print system's plug-in and asks the print service for
// its printers, which costs the start of the program more than everything else it builds.
QPrinter &WindowPrinter::chosenPrinter() {
  if (!printer) printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer;
}

void WindowPrinter::printSetup() {
  QPrintDialog dialog(&chosenPrinter(), &window);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  dialog.exec();
}

void WindowPrinter::print() {
  // The client area: everything under the menu bar, without the window frame.
  const int top = window.menuBar() ? window.menuBar()->height() : 0;
  const QPixmap picture = window.grab(QRect(0, top, window.width(), window.height() - top));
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
    op.showError(QCoreApplication::translate("Kelvra", "Unable to print on %1.").arg(printer.printerName()));
    return;
  }
  painter.drawPixmap(printRect(picture.size(), page.size()), picture);
  painter.end();
}

QString helpDocumentPath() {
  const QString english = QStringLiteral("Kelvra_win_en.pdf");
  //: The file name of the manual in the interface's language.
  const QString translated = QCoreApplication::translate("Kelvra", "Kelvra_win_en.pdf");
  const QStringList folders = helpDocumentFolders(QCoreApplication::applicationFilePath());
  for (const QString &name : {translated, english})
    for (const QString &folder : folders)
      if (QFileInfo::exists(QDir(folder).filePath(name))) return QDir(folder).filePath(name);
  return QDir(folders.first()).filePath(translated);
}

bool openHelpDocument(const QString &path) {
  return QFileInfo(path).isFile() && QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
