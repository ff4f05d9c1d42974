#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/app_context.h"
#include "app/tform1.h"
#include "control/program.h"
#include "data/clock.h"
#include "dialogs/tform3.h"
#include "support/scripted_operator.h"
#include "support/working_folder.h"

// The program and its main window over a scripted operator and a hand-set clock, working in a folder
// of their own.
class MainWindowFixture : public ::testing::Test {
 protected:
  // Starts the program over `bluetooth` (when the test has put a platform there) with its window;
  // a second call starts it afresh. With dialogs, the window has the Connection Settings dialog, as
  // the desktop program gives it.
  void makeWindow(bool withDialogs = false) {
    ASSERT_TRUE(workDir.isValid());
    closeWindow();
    program = std::make_unique<Program>(bluetooth, clock, op);
    form = std::make_unique<TForm1>(*program, context);
    if (!withDialogs) return;
    form3 = std::make_unique<TForm3>(op, form.get());
    form->setConnectionDialog([this] { return form3.get(); });
  }
  void TearDown() override { closeWindow(); }

  WorkingFolder workDir;
  AppContext context;
  ScriptedOperator op;
  ManualClock clock;
  BlePlatform *bluetooth = nullptr;
  std::unique_ptr<Program> program;
  std::unique_ptr<TForm1> form;
  std::unique_ptr<TForm3> form3;

 private:
  void closeWindow() {
    if (form) form->hide();
    form3.reset();
    form.reset();
    program.reset();
  }
};
