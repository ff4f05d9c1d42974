// The main window's Edit and View menus: the jumps to a mark or a time of the record and the zoom
// of the chart's time axis, with their keys.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

#include "app/main_window.h"
#include "control/chart_jumps.h"
#include "control/program.h"
#include "ui/object_names.h"
#include "view/chart_controller.h"

// Needs the Edit and Settings menus and the chart already built: it adds to the first, places View
// by the second and connects to the third.
void MainWindow::buildNavigation() {
  // After Edit, where the menus of most programs have it.
  viewMenu = new QMenu(tr("View(&V)"), this);
  // insertMenu puts the new menu before the action it is given, so View lands directly to the left
  // of Settings.
  menuBar()->insertMenu(settingsMenu->menuAction(), viewMenu);

  editMenu->addSeparator();
  goToMarkAction = editMenu->addAction(tr("Go to Mark…"));
  goToTimeAction = editMenu->addAction(tr("Go to Time…"));
  goToTimeAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
  connect(goToMarkAction, &QAction::triggered, this, &MainWindow::goToMark);
  connect(goToTimeAction, &QAction::triggered, this, &MainWindow::goToTime);

  zoomInAction = viewMenu->addAction(tr("Zoom In"));
  // On many keyboard layouts plus is Shift with the equals key, so Ctrl and equals zooms in too,
  // without Shift.
  zoomInAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  zoomOutAction = viewMenu->addAction(tr("Zoom Out"));
  zoomOutAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
  wholeRecordAction = viewMenu->addAction(tr("Whole Record"));
  wholeRecordAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
  const std::pair<QAction *, view_zoom::Step> zooms[] = {{zoomInAction, view_zoom::Step::In},
                                                         {zoomOutAction, view_zoom::Step::Out},
                                                         {wholeRecordAction, view_zoom::Step::WholeRecord}};
  // With chart as the context object, the connection ends when the chart is destroyed.
  for (const auto &[action, step] : zooms)
    connect(action, &QAction::triggered, chart, [this, step] { chart->zoom(step); });

  // These objects are named here because the list in nameWidgets does not hold them.
  nameObjects({{viewMenu, "viewMenu"},
               {goToMarkAction, "goToMarkAction"},
               {goToTimeAction, "goToTimeAction"},
               {zoomInAction, "zoomInAction"},
               {zoomOutAction, "zoomOutAction"},
               {wholeRecordAction, "wholeRecordAction"}});
}

void MainWindow::goToMark() {
  // The test is for an answer, not for its value: row 0 still jumps, while no answer leaves the
  // tab and the chart as they are.
  if (const auto row = chart_jumps::askMark(program.store(), program.settings().interval(), program.op()))
    showChartAt(*row);
}

void MainWindow::goToTime() {
  // Unlike goToMark, this also hands over the cursor's present row.
  if (const auto row = chart_jumps::askTime(program.store(), program.settings().interval(),
                                            chart->view().cursorIndex, program.op()))
    showChartAt(*row);
}

void MainWindow::showChartAt(int row) {
  // The jump can be asked for from another tab, so the chart's tab comes to the front first.
  tabs->setCurrentWidget(measurementTab);
  chart->jumpTo(row);
}
