/*
 * Beeps and asks the operator before unsaved samples are lost; an empty or saved record passes
 * silently.
 */
#include "data/unsaved_data.h"

#include <QCoreApplication>

bool mayDiscardUnsavedData(const Recording &store, Operator &op) {
  if (store.length() == 0 || store.saved) return true;
  op.beep();
  return op.askYesNo(QCoreApplication::translate("TForm1", "Do you want to discard unsaved data?"));
}
