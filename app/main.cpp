/*
 * Starts the program: options first, then the translation, which must be installed before the
 * window's texts are made.
 */
#include <QApplication>
#include <QLocale>

#include "app/command_line.h"
#include "app/desktop_program.h"
#include "app/main_window.h"
#include "app/translation.h"

int main(int argc, char **argv) {
  // QApplication picks its platform when constructed, so this must come first; a platform set by
  // the user is kept.
  if (asksOnlyForText(argc, argv) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kelvra"));
  const StartOptions options = readStartOptions(QApplication::arguments());
  installTranslation(app, interfaceLanguage(options.language, QLocale::system()));
  DesktopProgram program(options.simulate);
  program.window().show();
  if (!options.file.isEmpty()) program.window().openMeasurementFile(options.file);
  return app.exec();
}
