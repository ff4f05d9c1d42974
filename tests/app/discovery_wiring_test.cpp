#include <gtest/gtest.h>

#include <QPushButton>
#include <QTimer>

#include "app/tform1.h"
#include "ble/discovery_cycle.h"
#include "dialogs/tform3.h"
#include "support/connection_dialog_driver.h"
#include "support/named_widget.h"
#include "support/status_advertisement.h"
#include "support/window_on_fake_platform.h"

namespace {

class DiscoveryWiring : public WindowOnFakePlatform {
 protected:
  void SetUp() override {
    WindowOnFakePlatform::SetUp();
    form3 = std::make_unique<TForm3>(op, form.get());
    form3->setIniFileName(workDir.filePath("kelvra.ini"));
    form->setConnectionDialog([this] { return form3.get(); });
  }
};

}  // namespace

TEST_F(DiscoveryWiring, StartScanEndOpensTheDialogWithTheSensorsFound) {
  program->discovery()->scanForConnection();
  EXPECT_FALSE(widget<QPushButton>(*form, "ConnectButton").isEnabled());
  FakeDevice second("Rk730-000000-200", true), first("Rk730-000000-100", true);
  platform.events->deviceDiscovered(second, withStatus(0));
  platform.events->deviceDiscovered(first, withStatus(0));
  platform.devices = {&second, &first};

  QStringList shown;
  QTimer::singleShot(0, form3.get(), [&] {
    shown = sensorListTexts(*form3);
    form3->reject();
  });
  platform.endScan();
  EXPECT_EQ(shown, (QStringList{"   000000-100", "   000000-200"}));
  EXPECT_TRUE(widget<QPushButton>(*form, "ConnectButton").isEnabled());
  EXPECT_EQ(program->discovery()->foundDevices(), platform.devices);
}
