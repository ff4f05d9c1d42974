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

// Opens the help document beside the executable in the system's viewer; false when it cannot.
bool openHelpDocument(const QString &path);
QString helpDocumentPath();
