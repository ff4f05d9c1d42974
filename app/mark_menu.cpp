/*
 * Watches the chart canvas for right presses and pops up one of two menus. A press near a mark
 * offers edits of that mark, and one elsewhere offers a new mark at the row under the pointer.
 * Both fill the same QMenu anew each time, and the entries call MarkEdits, directly or after
 * asking the operator for a value. Pixels are turned into rows with an axis worked out afresh for
 * each press.
 */
#include "app/mark_menu.h"

#include <QMenu>
#include <QMouseEvent>
#include <QWidget>

#include "app/mark_edits.h"
#include "control/program.h"
#include "ui/operator.h"
#include "view/chart_controller.h"
#include "view/chart_marks.h"

namespace {

// A duration longer than a day is no mark's.
constexpr double DurationMax = 86400;

}  // namespace

MarkMenu::MarkMenu(QWidget &canvas, ChartController &chart, Program &program, MarkEdits &edits)
    : QObject(&canvas),
      canvas(canvas),
      chart(chart),
      program(program),
      edits(edits),
      menu(new QMenu(&canvas)) {
  menu->setObjectName(QStringLiteral("markMenu"));
  // A filter sees the canvas's events before the canvas does, which lets a press on a mark be held
  // back from it.
  canvas.installEventFilter(this);
}

bool MarkMenu::eventFilter(QObject *watched, QEvent *event) {
  if (watched != &canvas || event->type() != QEvent::MouseButtonPress) return false;
  auto *press = static_cast<QMouseEvent *>(event);
  if (press->button() != Qt::RightButton) return false;
  const Recording &store = program.store();
  // An empty record, check mode and a running upload get no mark menu; the press goes on to the
  // canvas untouched.
  if (store.length() == 0 || store.checkMode || program.activity().uploading()) return false;
  const QPoint at = press->position().toPoint();
  // True stops the press here, so the canvas never handles it. After offerNewMark the press is
  // passed on, whether or not a menu was offered.
  if (offerMarkEdits(at.x(), at.y())) return true;
  offerNewMark(at.x(), at.y());
  return false;
}

// Nothing is cached: the canvas size, the view, the scroll bar and the current time can all change
// between two presses.
RowAxis MarkMenu::axis() const {
  const ChartInputs in{program.store(),   program.settings(),      chart.view(), {},
                       chart.scrollBar(), program.activity().now()};
  return rowAxis(canvas.size(), in);
}

bool MarkMenu::offerMarkEdits(int x, int y) {
  const std::vector<Mark> shown = chart_marks::shownMarks(program.store(), chart.view().selectedChannel);
  // The result is an index into `shown`, not a row; a negative one means that no mark is near
  // enough.
  const int hit = chart_marks::markAt(shown, axis(), x, HitTolerance);
  if (hit < 0) return false;
  // Copied because `shown` ends with this call, while the menu's entries run later.
  const Mark mark = shown[hit];
  menu->clear();
  menu->setTitle(mark.details.label);
  menu->addSection(mark.details.label);
  QAction *rename = menu->addAction(tr("Rename…"), this, [this, mark] { this->rename(mark); });
  QAction *duration = menu->addAction(tr("Set duration…"), this, [this, mark] { setDuration(mark); });
  rename->setObjectName(QStringLiteral("renameMarkAction"));
  duration->setObjectName(QStringLiteral("markDurationAction"));
  // Marks from other sources can be renamed and given a duration only; MarkEdits::move and remove
  // refuse them as well.
  if (mark.source == MarkSource::Operator) {
    // Read once when the menu opens, so that the row checked for enabling the entry is the row the
    // mark moves to.
    const int cursor = chart.view().cursorIndex;
    QAction *move =
        menu->addAction(tr("Move to cursor"), this, [this, mark, cursor] { edits.move(mark, cursor); });
    move->setObjectName(QStringLiteral("moveMarkAction"));
    // Disabled without a cursor (a negative index), when the mark is already on the cursor's row,
    // and during a measurement.
    move->setEnabled(cursor >= 0 && cursor != mark.row && !program.activity().measuring());
    QAction *remove = menu->addAction(tr("Delete"), this, [this, mark] { edits.remove(mark); });
    remove->setObjectName(QStringLiteral("deleteMarkAction"));
  }
  // popup() returns at once, unlike exec(), so the event filter finishes while the menu is still
  // open.
  menu->popup(canvas.mapToGlobal(QPoint(x, y)));
  return true;
}

void MarkMenu::offerNewMark(int x, int y) {
  if (program.activity().measuring()) return;
  const int row = axis().rowAt(x);
  // A press beside the drawn rows can give a row outside the record: with 500 rows, 0 to 499 pass.
  if (row < 0 || row >= program.store().length()) return;
  menu->clear();
  menu->setTitle(QString());
  QAction *add = menu->addAction(tr("Add mark here"), this, [this, row] { edits.add(row, {}); });
  add->setObjectName(QStringLiteral("addMarkAction"));
  menu->popup(canvas.mapToGlobal(QPoint(x, y)));
}

void MarkMenu::rename(const Mark &mark) {
  // A default label is offered as an empty field, so the operator need not delete it before
  // typing.
  const QString current = marks::isDefaultLabel(mark.details.label) ? QString() : mark.details.label;
  const std::optional<QString> label = program.op().askText(tr("Rename…"), tr("Label of the mark:"), current);
  // No value means the question was cancelled. An empty text is an answer and goes on to the
  // record.
  if (!label) return;
  // Starts from the mark's own details, so that the duration survives a change of label;
  // setDuration keeps the label in the same way.
  MarkDetails details = mark.details;
  details.label = *label;
  edits.describe(mark, details);
}

void MarkMenu::setDuration(const Mark &mark) {
  // The range asked for runs from 0, a point in time, to DurationMax, one day in seconds.
  const std::optional<double> seconds = program.op().askNumber(
      tr("Duration of the mark in seconds (0: a point in time):"), mark.details.duration, 0, DurationMax, 2);
  if (!seconds) return;
  MarkDetails details = mark.details;
  details.duration = *seconds;
  edits.describe(mark, details);
}
