#pragma once

#include <QObject>

#include "data/mark.h"

class ChartController;
class MarkEdits;
class Program;
class QMenu;
class QWidget;
struct RowAxis;

// The chart's right-click menu of the marks. On a mark, in the detail chart or the overview:
// Rename…, Set duration…, and for the operator's marks Move to cursor and Delete; the press leaves
// the cursors where they are. Elsewhere on a record under review the press clears the cursors as
// before and the menu offers Add mark here. The label and the duration are asked of the operator.
class MarkMenu : public QObject {
  Q_OBJECT
 public:
  MarkMenu(QWidget &canvas, ChartController &chart, Program &program, MarkEdits &edits);

  // Pixels either side of a mark's line that still hit it.
  static constexpr int HitTolerance = 4;

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  // Where the chart draws the rows now.
  RowAxis axis() const;
  // True when the press was on a mark and its menu is shown.
  bool offerMarkEdits(int x, int y);
  void offerNewMark(int x, int y);
  void rename(const Mark &mark);
  void setDuration(const Mark &mark);

  QWidget &canvas;
  ChartController &chart;
  Program &program;
  MarkEdits &edits;
  QMenu *menu;
};
