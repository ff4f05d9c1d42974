#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>

#include "app/app_context.h"
#include "app/main_window.h"
#include "control/program.h"
#include "data/clock.h"
#include "dialogs/connection_dialog.h"
#include "support/scripted_operator.h"
#include "support/working_folder.h"

// The program and its main window over a scripted operator and a hand-set clock, working in a folder
// of their own (with the settings file).
class MainWindowFixture : public ::testing::Test {
 protected:
  // Starts the program over `bluetooth` (when the test has put a platform there) with its window;
  // a second call starts it afresh. With dialogs, the window has the Connection Settings dialog, as
  // the desktop program gives it.
  void makeWindow(bool withDialogs = false) {
    ASSERT_TRUE(workDir.isValid());
    closeWindow();
    // The settings file in the working folder too, unless the test has chosen one.
    if (context.iniFileName.isEmpty()) context.iniFileName = workDir.filePath(QStringLiteral("kelvra.ini"));
    program = std::make_unique<Program>(bluetooth, clock, op);
    window = std::make_unique<MainWindow>(*program, context);
    if (!withDialogs) return;
    connectionDialog = std::make_unique<ConnectionDialog>(op, window.get());
    window->setConnectionDialog([this] { return connectionDialog.get(); });
  }
  void TearDown() override { closeWindow(); }
  // Makes the window the active one, which its shortcuts need; a dialog may have had the focus.
  void activateWindow() {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The widgets learn of it from an event of their own.
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), window.get());
  }

  WorkingFolder workDir;
  AppContext context;
  ScriptedOperator op;
  ManualClock clock;
  BlePlatform *bluetooth = nullptr;
  std::unique_ptr<Program> program;
  std::unique_ptr<MainWindow> window;
  std::unique_ptr<ConnectionDialog> connectionDialog;

 private:
  void closeWindow() {
    if (window) window->hide();
    connectionDialog.reset();
    window.reset();
    program.reset();
  }
};
