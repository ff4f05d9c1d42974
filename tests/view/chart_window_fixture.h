#pragma once

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include "app/main_window.h"
#include "chart_fixtures.h"
#include "control/program.h"
#include "support/main_window_fixture.h"
#include "support/named_widget.h"
#include "view/chart_canvas.h"
#include "view/chart_controller.h"

// The main window with a record on its chart, under review or live, and the mouse on the chart.
class ChartWindow : public MainWindowFixture {
 protected:
  void SetUp() override {
    makeWindow();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    box = &widget<ChartCanvas>(*window, "chartCanvas");
    bar = &widget<QScrollBar>(*window, "chartScrollBar");
  }

  // Asks for a repaint, as a change of the record does, and paints now.
  void paint() {
    QCoreApplication::processEvents();
    window->chart->requestRepaint();
    box->repaint();
  }
  // A record under review, scrolled to its end as after opening a file.
  void review(int channels, int count) {
    fillWaves(store(), channels, count);
    paint();
    window->chart->setUpScrollBar();
    paint();
  }
  // A running measurement in follow mode.
  void live(int channels, int count) {
    fillWaves(store(), channels, count);
    program->activity().start(Activity::RealTime);
    paint();
  }
  void press(int x, int y = 100) { QTest::mousePress(box, Qt::LeftButton, {}, QPoint(x, y)); }
  void moveTo(int x, int y = 100) { QTest::mouseMove(box, QPoint(x, y)); }
  void release(int x, int y = 100) { QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(x, y)); }
  void click(int x, int y = 100) {
    press(x, y);
    release(x, y);
  }

  Recording &store() { return program->store(); }
  ViewState &view() { return window->chart->view(); }

  ChartCanvas *box = nullptr;
  QScrollBar *bar = nullptr;
};
