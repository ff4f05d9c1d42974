// The render library's entry: built into libkelvra-render only, never into kelvra-cli. Drawing
// needs QtGui, which no other command uses, so render makes its own application object here.
#include <QGuiApplication>
#include <type_traits>

#include "cli/commands.h"

extern "C" Q_DECL_EXPORT int kelvraRunCommand(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  return runRender(app.arguments().mid(2));
}

static_assert(std::is_same_v<decltype(&kelvraRunCommand), RunCommandFunction>);
