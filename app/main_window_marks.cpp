// The main window's marks: the chart's menu of the marks, undo, the preset keys and their dialog;
// after each edit the window shows the record as changed and unsaved.
#include <QAction>
#include <QTabWidget>

#include "app/live_status_line.h"
#include "app/main_window.h"
#include "app/mark_controls.h"
#include "control/program.h"
#include "view/analysis_panel.h"
#include "view/chart_canvas.h"
#include "view/chart_controller.h"

void MainWindow::buildMarkControls() {
  markControls =
      new MarkControls(program, context, *chart, *chartCanvas, *eventAction, *editMenu, *settingsMenu, *this);
  connect(markControls, &MarkControls::marksEdited, this, [this] {
    chart->requestRepaint();
    // A measurement or an upload offers its save when it ends.
    if (!program.activity().active()) saveAction->setEnabled(true);
    if (tabs->currentWidget() == analysisTab) analysisTab->refresh();
    liveStatus->refresh();
  });
}
