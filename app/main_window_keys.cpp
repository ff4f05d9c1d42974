// The main window's keys: the File menu's shortcuts, Event while measuring, and the cursor keys of
// the chart. They are the window's own, so a selector that has the focus does not take Home or End.
#include <QAction>
#include <QKeySequence>
#include <QTabWidget>

#include "app/main_window.h"
#include "view/chart_controller.h"

void MainWindow::buildShortcuts() {
  openAction->setShortcut(QKeySequence::Open);
  saveAction->setShortcut(QKeySequence::Save);
  printAction->setShortcut(QKeySequence::Print);
  exportSnirfAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));

  // Enabled with the Event button, so Space presses a focused button when no measurement runs.
  eventAction = new QAction(this);
  eventAction->setShortcuts({QKeySequence(Qt::Key_F5), QKeySequence(Qt::Key_Space)});
  eventAction->setEnabled(false);
  connect(eventAction, &QAction::triggered, this, &MainWindow::markEvent);
  addAction(eventAction);

  const std::pair<QKeySequence, CursorMove> cursorKeys[] = {
      {QKeySequence(Qt::Key_Left), CursorMove::SampleBack},
      {QKeySequence(Qt::Key_Right), CursorMove::SampleForward},
      {QKeySequence(Qt::SHIFT | Qt::Key_Left), CursorMove::ScreenBack},
      {QKeySequence(Qt::SHIFT | Qt::Key_Right), CursorMove::ScreenForward},
      {QKeySequence(Qt::Key_Home), CursorMove::Start},
      {QKeySequence(Qt::Key_End), CursorMove::End}};
  QList<QAction *> cursorActions;
  for (const auto &[key, move] : cursorKeys) {
    auto *action = new QAction(this);
    action->setShortcut(key);
    connect(action, &QAction::triggered, chart, [this, move] { chart->moveCursor(move); });
    addAction(action);
    cursorActions << action;
  }
  // The other tabs' tables and lists keep their arrow keys.
  connect(tabs, &QTabWidget::currentChanged, this, [this, cursorActions] {
    for (QAction *action : cursorActions) action->setEnabled(tabs->currentWidget() == measurementTab);
  });
}
