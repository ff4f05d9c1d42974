#pragma once

#include <QString>
#include <memory>

class QMainWindow;
class QPrinter;
class Operator;

// "Print Setup" chooses the printer; "Print" puts a picture of the window's client area on one
// page of it.
class WindowPrinter {
 public:
  WindowPrinter(QMainWindow &window, Operator &op);
  ~WindowPrinter();

  void printSetup();
  void print();

 private:
  QPrinter &chosenPrinter();

  QMainWindow &window;
  Operator &op;
  std::unique_ptr<QPrinter> printer;
};

// Opens the help document in the system's viewer; false when it cannot.
bool openHelpDocument(const QString &path);
// The manual in the interface's language (else the English one) beside the executable or in the
// package's documentation folder; the path beside the executable when there is none.
QString helpDocumentPath();
