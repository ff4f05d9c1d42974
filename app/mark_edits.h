#pragma once

#include <QObject>
#include <QUndoStack>
#include <functional>

#include "data/mark.h"

class Recording;

// The operator's edits of the record's marks in the window: add, rename, set a duration, move and
// delete, each made through the record's mark methods (so a running measurement's journal keeps it)
// and kept for undo, the last UndoLimit of them.
class MarkEdits : public QObject {
  Q_OBJECT
 public:
  static constexpr int UndoLimit = 10;

  explicit MarkEdits(Recording &store, QObject *parent = nullptr);

  QUndoStack &undoStack() { return stack; }

  // Each is false, and changes nothing, when the record does not allow it (a row taken, a sensor's
  // mark moved or deleted).
  bool add(int row, const MarkDetails &details);
  bool describe(const Mark &mark, const MarkDetails &details);
  bool move(const Mark &mark, int toRow);
  bool remove(const Mark &mark);
  // A new record: the edits of the last one can no longer be undone.
  void forget() { stack.clear(); }

 signals:
  // The marks changed: an edit, its undo or its redo.
  void changed();

 private:
  // Pushes the edit made by `edit`, which `undo` takes back; false, with nothing pushed, when the
  // record refused it.
  bool push(const QString &text, std::function<bool()> edit, std::function<bool()> undo);

  Recording &store;
  QUndoStack stack;
};
