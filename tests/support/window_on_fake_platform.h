#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <memory>

#include "app/app_context.h"
#include "app/tform1.h"
#include "support/fake_ble_platform.h"
#include "support/scripted_operator.h"
#include "support/working_folder.h"

// The main window on a hand-run Bluetooth platform whose scan events reach the window's discovery
// cycle, working in a folder of its own.
class WindowOnFakePlatform : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(workDir.isValid());
    context.Op = &op;
    context.Now = &clock;
    context.Platform = &platform;
    form = std::make_unique<TForm1>(context);
    ASSERT_NE(form->Discovery, nullptr);
    events = std::make_unique<DiscoveryEvents>(*form->Discovery);
    platform.setEvents(events.get());
  }
  void TearDown() override { form.reset(); }

  WorkingFolder workDir;
  AppContext context;
  ScriptedOperator op;
  ManualClock clock;
  FakeBlePlatform platform;
  std::unique_ptr<TForm1> form;
  std::unique_ptr<DiscoveryEvents> events;
};
