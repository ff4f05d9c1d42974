#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <memory>

#include "app/app_context.h"
#include "app/tform1.h"
#include "support/fake_ble_platform.h"
#include "support/main_window_fixture.h"
#include "support/scripted_operator.h"
#include "support/working_folder.h"

// The main window on a hand-run Bluetooth platform whose scan events reach the window's discovery
// cycle, working in a folder of its own.
class WindowOnFakePlatform : public MainWindowFixture {
 protected:
  void SetUp() override {
    context.Platform = &platform;
    makeWindow();
    ASSERT_NE(form->Discovery, nullptr);
    events = std::make_unique<DiscoveryEvents>(*form->Discovery);
    platform.setEvents(events.get());
  }
  FakeBlePlatform platform;
  std::unique_ptr<DiscoveryEvents> events;
};
