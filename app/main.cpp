#include <QApplication>
#include <QLocale>
#include <memory>

#include "app/app_context.h"
#include "app/command_line.h"
#include "app/tform1.h"
#include "app/tform2.h"
#include "app/translation.h"
#include "app/widget_operator.h"
#include "ble/qt/qt_ble_platform.h"
#include "dialogs/tform3.h"
#include "sim/demo_sensors.h"

namespace {

// The system's Bluetooth, or with --simulate the simulated sensors of the demo.
std::unique_ptr<BlePlatform> makePlatform(bool simulate) {
  if (simulate) return makeDemoPlatform(nowDateTime());
  return std::make_unique<QtBlePlatform>();
}

}  // namespace

int main(int argc, char **argv) {
  if (asksOnlyForText(argc, argv) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kelvra"));
  const StartOptions options = readStartOptions(app);
  installTranslation(app, interfaceLanguage(options.language, QLocale::system()));

  AppContext context;
  SystemClock clock;
  WidgetOperator op;
  const std::unique_ptr<BlePlatform> platform = makePlatform(options.simulate);
  context.Now = &clock;
  context.Op = &op;
  context.Platform = platform.get();

  TForm1 form1(context);
  op.setWindow(&form1);
  if (options.simulate) form1.setWindowTitle(form1.windowTitle() + QObject::tr(" - simulated sensors"));
  TForm2 form2(&form1);
  TForm3 form3(op, &form1);
  form1.setDialogs(&form2, &form3);
  form1.show();
  return app.exec();
}
