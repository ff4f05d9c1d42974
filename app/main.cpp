#include <QApplication>

#include "app/program.h"
#include "app/tform1.h"

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kelvra"));
  Program program(app.arguments().contains(QStringLiteral("--simulate")));
  program.window().show();
  return app.exec();
}
