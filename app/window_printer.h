#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;
class Operator;

// What Print puts on the page: `area` of `sheet`, drawn as the screen draws it, under the heading's lines.
struct Printout {
  QWidget *sheet = nullptr;
  QRect area;
  QStringList heading;
};

// "Print Setup" chooses the printer; "Print" puts the printout on one page of it (landscape unless
// the operator turned it), scaled to the page. Without a choice Print takes the printer chosen last
// time (kept in the settings file), else the system's default printer, else it offers the print
// dialog, where printing to a PDF file is always possible; the choice made there is kept.
class WindowPrinter {
 public:
  // `iniFileName` is read at each print; `printout` says what to print at each print.
  WindowPrinter(QWidget &window, Operator &op, const QString &iniFileName,
                std::function<Printout()> printout);
  ~WindowPrinter();

  void printSetup();
  void print();

  // The print dialog on the printer; true when the operator accepted it. Tests answer it.
  std::function<bool(QPrinter &)> choosePrinter;

 private:
  bool choose();
  // The printer Print uses without a choice in this session; false when the operator cancelled.
  bool findPrinter();
  QPrinter &chosenPrinter();

  QWidget &window;
  Operator &op;
  const QString &iniFileName;
  std::function<Printout()> printout;
  std::unique_ptr<QPrinter> printer;
  bool chosen = false;  // in this session, by Print Setup or the print dialog
};

// Opens the help document in the system's viewer; false when it cannot.
bool openHelpDocument(const QString &path);
// The manual in the interface's language (else the English one) beside the executable or in the
// package's documentation folder; the path beside the executable when there is none.
QString helpDocumentPath();
