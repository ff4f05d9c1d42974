#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/app_context.h"
#include "app/tform1.h"
#include "data/clock.h"
#include "support/scripted_operator.h"
#include "support/working_folder.h"

// The main window over a scripted operator and a hand-set clock, working in a folder of its own.
class MainWindowFixture : public ::testing::Test {
 protected:
  // Makes the window over `context`, with whatever else the test has put in it (a platform).
  void makeWindow() {
    ASSERT_TRUE(workDir.isValid());
    context.Op = &op;
    context.Now = &clock;
    form = std::make_unique<TForm1>(context);
  }
  void TearDown() override { form.reset(); }

  WorkingFolder workDir;
  AppContext context;
  ScriptedOperator op;
  ManualClock clock;
  std::unique_ptr<TForm1> form;
};
