/*
 * Follows a sensor search from its start to the connection dialog, with the window and the
 * discovery running on a fake platform. The tests play the radio's part: they report devices
 * through the platform's events and then end the scan. The dialog opens inside that last call, so
 * what is to happen in it must be queued beforehand.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "app/main_window.h"
#include "app/search_indicator.h"
#include "ble/discovery_cycle.h"
#include "control/program.h"
#include "dialogs/connection_dialog.h"
#include "support/connection_dialog_driver.h"
#include "support/named_widget.h"
#include "support/status_advertisement.h"
#include "support/window_on_fake_platform.h"

namespace {

class DiscoveryWiring : public WindowOnFakePlatform {
 protected:
  void SetUp() override {
    WindowOnFakePlatform::SetUp();
    connectionDialog = std::make_unique<ConnectionDialog>(op, window.get());
    connectionDialog->setIniFileName(workDir.filePath("kelvra.ini"));
    // The window asks for its dialog through this function, so the tests can read and close the
    // same object the window opens.
    window->setConnectionDialog([this] { return connectionDialog.get(); });
  }
};

}  // namespace

TEST_F(DiscoveryWiring, StartScanEndOpensTheDialogWithTheSensorsFound) {
  program->discovery()->scanForConnection();
  EXPECT_FALSE(widget<QPushButton>(*window, "startButton").isEnabled());
  // The sensors are reported with 200 before 100. The dialog lists 100 first, while foundDevices
  // keeps the platform's order.
  FakeDevice second("Rk730-000000-200", true), first("Rk730-000000-100", true);
  platform.events->deviceDiscovered(second, withStatus(0));
  platform.events->deviceDiscovered(first, withStatus(0));
  platform.devices = {&second, &first};

  QStringList shown;
  // This must be queued before endScan, which does not return while the dialog is open. The timer
  // fires in the dialog's own event loop, reads the list and closes it.
  QTimer::singleShot(0, connectionDialog.get(), [&] {
    shown = sensorListTexts(*connectionDialog);
    connectionDialog->reject();
  });
  platform.endScan();
  EXPECT_EQ(shown, (QStringList{"   000000-100", "   000000-200"}));
  EXPECT_TRUE(widget<QPushButton>(*window, "startButton").isEnabled());
  EXPECT_EQ(program->discovery()->foundDevices(), platform.devices);
}

TEST_F(DiscoveryWiring, TheStatusBarSaysHowLongStartHasSearchedUntilTheScanEnds) {
  // Qt reports a child widget as visible only when its window is shown.
  window->show();
  // Set before Start is pressed, since the time searched is counted from here.
  clock.set(encodeDateTime(2026, 12, 16, 9, 0, 0));
  program->pressStart();
  auto &label = widget<QLabel>(*window, "searchLabel");
  auto &busy = widget<QProgressBar>(*window, "searchProgress");
  EXPECT_TRUE(label.isVisible());
  EXPECT_TRUE(busy.isVisible());
  EXPECT_EQ(busy.maximum(), 0) << "a busy bar, not a share done";
  EXPECT_EQ(label.text(), "Searching for sensors… 0 s");
  clock.set(encodeDateTime(2026, 12, 16, 9, 0, 3, 400));
  // The clock is set by hand, so the text is refreshed by hand too. 3.4 s after the start it shows
  // whole seconds, 3.
  window->findChild<SearchIndicator *>()->refresh();
  EXPECT_EQ(label.text(), "Searching for sensors… 3 s");

  QTimer::singleShot(0, connectionDialog.get(), [&] { connectionDialog->reject(); });
  platform.endScan();
  EXPECT_FALSE(label.isVisible());
  EXPECT_FALSE(busy.isVisible());
}
