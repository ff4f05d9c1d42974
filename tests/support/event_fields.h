#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// How a measurement file changed when only its marks were edited: the EVENT fields of its rows that
// differ, and the first other difference (empty when there is none).
struct EventFieldChanges {
  int changed = 0;
  QString otherDifference;
};

inline EventFieldChanges eventFieldChanges(const QByteArray &before, const QByteArray &after) {
  constexpr int HeaderLines = 5;
  constexpr int EventFields[2] = {3, 16};  // CH1's block and CH2's
  EventFieldChanges changes;
  const QList<QByteArray> was = before.split('\n'), is = after.split('\n');
  if (was.size() != is.size()) {
    changes.otherDifference = QStringLiteral("%1 lines, then %2").arg(was.size()).arg(is.size());
    return changes;
  }
  for (qsizetype line = 0; line < was.size(); ++line) {
    QList<QByteArray> a = was[line].split(','), b = is[line].split(',');
    for (const int event : EventFields) {
      if (line < HeaderLines || event >= a.size() || event >= b.size()) continue;
      changes.changed += a[event] != b[event];
      a[event] = b[event] = "";
    }
    if (a != b && changes.otherDifference.isEmpty())
      changes.otherDifference = QStringLiteral("line %1: %2 | %3")
                                    .arg(line + 1)
                                    .arg(QString::fromUtf8(was[line]), QString::fromUtf8(is[line]));
  }
  return changes;
}
