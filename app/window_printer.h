#pragma once

#include <QString>
#include <functional>
#include <memory>

class QMainWindow;
class QPrinter;
class Operator;

// "Print Setup" chooses the printer; "Print" puts a picture of the window's client area on one
// page of it. Without a choice Print takes the printer chosen last time (kept in the settings
// file), else the system's default printer, else it offers the print dialog, where printing to a
// PDF file is always possible; the choice made there is kept.
class WindowPrinter {
 public:
  // `iniFileName` is read at each print.
  WindowPrinter(QMainWindow &window, Operator &op, const QString &iniFileName);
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

  QMainWindow &window;
  Operator &op;
  const QString &iniFileName;
  std::unique_ptr<QPrinter> printer;
  bool chosen = false;  // in this session, by Print Setup or the print dialog
};

// Opens the help document in the system's viewer; false when it cannot.
bool openHelpDocument(const QString &path);
// The manual in the interface's language (else the English one) beside the executable or in the
// package's documentation folder; the path beside the executable when there is none.
QString helpDocumentPath();
