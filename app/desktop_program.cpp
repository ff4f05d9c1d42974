#include "app/desktop_program.h"

#include "app/tform1.h"
#include "ble/system_ble_platform.h"
#include "control/program.h"
#include "dialogs/tform3.h"
#include "sim/demo_sensors.h"

namespace {

std::unique_ptr<BlePlatform> makePlatform(bool simulate) {
  if (simulate) return makeDemoPlatform(nowDateTime());
  return std::make_unique<SystemBlePlatform>();
}

}  // namespace

DesktopProgram::DesktopProgram(bool simulate)
    : platform(makePlatform(simulate)), program(std::make_unique<Program>(platform.get(), clock, op)) {
  form1 = std::make_unique<TForm1>(*program, context);
  op.setWindow(form1.get());
  if (simulate) form1->setWindowTitle(form1->windowTitle() + QObject::tr(" - simulated sensors"));
  // Made when a scan first asks for it, not at every start.
  form1->setConnectionDialog([this] {
    form3 = std::make_unique<TForm3>(op, form1.get());
    return form3.get();
  });
}

DesktopProgram::~DesktopProgram() = default;
