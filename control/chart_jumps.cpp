/*
 * Asks the operator for a mark or a time and turns the answer into a row number. Both ways use
 * rowMs to show rows as elapsed time, and both return nothing on cancel.
 */
#include "control/chart_jumps.h"

#include <QCoreApplication>

#include "data/date_time.h"
#include "data/recording.h"
#include "ui/operator.h"

namespace chart_jumps {

namespace {
QString text(const char *source) {
  return QCoreApplication::translate("ChartJumps", source);
}

qint64 rowMs(int row, int intervalMs) {
  // Widened before multiplying, so a long record does not overflow int.
  return static_cast<qint64>(row) * intervalMs;
}
}  // namespace

std::optional<int> askMark(const Recording &store, int intervalMs, Operator &op) {
  const std::vector<Mark> marks = store.marks();
  if (marks.empty()) {
    op.showNotice(text(QT_TRANSLATE_NOOP("ChartJumps", "The record has no marks.")));
    return std::nullopt;
  }
  QStringList items;
  // The items keep the order of `marks`, so the chosen position is also the index of the mark.
  for (const Mark &mark : marks)
    items << QStringLiteral("%1   %2").arg(formatElapsedTenths(rowMs(mark.row, intervalMs)),
                                           mark.details.label);
  const std::optional<int> chosen = op.chooseItem(text(QT_TRANSLATE_NOOP("ChartJumps", "Go to Mark")),
                                                  text(QT_TRANSLATE_NOOP("ChartJumps", "Mark:")), items);
  if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(marks.size())) return std::nullopt;
  return marks[*chosen].row;
}

std::optional<int> askTime(const Recording &store, int intervalMs, int cursor, Operator &op) {
  const int length = store.length();
  // An interval of 0 would divide by zero at the end.
  if (length == 0 || intervalMs <= 0) return std::nullopt;
  // A cursor of -1 proposes the start of the record.
  const std::optional<QString> answer =
      op.askText(text(QT_TRANSLATE_NOOP("ChartJumps", "Go to Time")),
                 text(QT_TRANSLATE_NOOP("ChartJumps", "Time from the start of the record (h:mm:ss):")),
                 formatElapsed(rowMs(std::max(cursor, 0), intervalMs) / 1000));
  if (!answer) return std::nullopt;
  const std::optional<qint64> ms = parseElapsed(*answer);
  const qint64 last = rowMs(length - 1, intervalMs);
  // The limit is the time of the last row, not the record's length: 101 rows at 100 ms end at
  // 10000 ms.
  if (!ms || *ms > last) {
    op.beep();
    op.showError(text(QT_TRANSLATE_NOOP("ChartJumps", "Type a time between 0:00:00 and %1, as h:mm:ss."))
                     .arg(formatElapsedTenths(last)));
    return std::nullopt;
  }
  // Rounds down to a row: 1250 ms at 100 ms per row gives row 12.
  return static_cast<int>(*ms / intervalMs);
}

}  // namespace chart_jumps
