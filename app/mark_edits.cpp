/*
 * Makes each edit of a mark as a pair of functions, one that does it and one that takes it back.
 * The edit is tried on the record first, and only a successful one goes onto the undo stack as a
 * command. The edit, its undo and its redo all end in the same callback, which marks the record
 * unsaved and emits changed().
 */
#include "app/mark_edits.h"

#include <QUndoCommand>
#include <functional>

#include "data/recording.h"

namespace {

// An edit already made when it is pushed: the stack's first redo leaves it as it is.
class MarkCommand final : public QUndoCommand {
 public:
  MarkCommand(const QString &text, std::function<bool()> edit, std::function<bool()> takeBack,
              std::function<void()> changed)
      : QUndoCommand(text),
        edit(std::move(edit)),
        takeBack(std::move(takeBack)),
        changed(std::move(changed)) {}

  // QUndoStack::push calls redo() at once, though the edit is already made. That first call only
  // clears `made`; after an undo, the next redo runs the edit again.
  void redo() override {
    if (made) {
      made = false;
      return;
    }
    edit();
    changed();
  }
  void undo() override {
    takeBack();
    changed();
  }

 private:
  std::function<bool()> edit, takeBack;
  std::function<void()> changed;
  bool made = true;
};

}  // namespace

MarkEdits::MarkEdits(Recording &store, QObject *parent) : QObject(parent), store(store) {
  // Qt accepts a limit only while the stack is empty, hence here. With a limit of 10, the eleventh
  // edit drops the oldest.
  stack.setUndoLimit(UndoLimit);
}

bool MarkEdits::push(const QString &text, std::function<bool()> edit, std::function<bool()> undo) {
  if (!edit()) return false;
  // An undo also marks the record unsaved, even when it brings back the marks as they were saved.
  const auto changedRecord = [this] {
    store.saved = false;
    emit changed();
  };
  changedRecord();
  // The command copies the callback, and with it `this`; the stack is a member, so its commands do
  // not outlive this object. changed() was already emitted, before the command is on the stack.
  stack.push(new MarkCommand(text, std::move(edit), std::move(undo), changedRecord));
  return true;
}

bool MarkEdits::add(int row, const MarkDetails &details) {
  return push(
      tr("Add mark"), [this, row, details] { return store.addOperatorMark(row, details); },
      [this, row] { return store.deleteOperatorMark(row); });
}

// `mark` is captured by value with its old details, which the undo writes back to the same list
// and row.
bool MarkEdits::describe(const Mark &mark, const MarkDetails &details) {
  return push(
      tr("Edit mark"), [this, mark, details] { return store.describeMark(mark.list, mark.row, details); },
      [this, mark] { return store.describeMark(mark.list, mark.row, mark.details); });
}

bool MarkEdits::move(const Mark &mark, int toRow) {
  if (mark.source != MarkSource::Operator) return false;
  // The undo is the same move with the rows swapped: 120 to 150 is taken back as 150 to 120.
  return push(
      tr("Move mark"), [this, mark, toRow] { return store.moveOperatorMark(mark.row, toRow); },
      [this, mark, toRow] { return store.moveOperatorMark(toRow, mark.row); });
}

// The captured copy is all that is left of the mark after the delete; the undo adds it again from
// its row and details.
bool MarkEdits::remove(const Mark &mark) {
  if (mark.source != MarkSource::Operator) return false;
  return push(
      tr("Delete mark"), [this, mark] { return store.deleteOperatorMark(mark.row); },
      [this, mark] { return store.addOperatorMark(mark.row, mark.details); });
}
