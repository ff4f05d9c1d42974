#pragma once

#include <gtest/gtest.h>

#include "support/fake_ble_platform.h"
#include "support/main_window_fixture.h"

// The program and its main window on a hand-run Bluetooth platform, whose scan events reach the
// program's discovery cycle, working in a folder of its own.
class WindowOnFakePlatform : public MainWindowFixture {
 protected:
  void SetUp() override {
    bluetooth = &platform;
    makeWindow();
    ASSERT_NE(program->discovery(), nullptr);
  }
  FakeBlePlatform platform;
};
