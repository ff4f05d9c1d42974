/*
 * Lets an empty or saved record go without asking; otherwise the operator's answer decides.
 */
#include "control/unsaved_data.h"

#include <QCoreApplication>

bool mayDiscardUnsavedData(const Recording &store, Operator &op) {
  if (store.length() == 0 || store.saved) return true;
  op.beep();
  return op.askYesNo(QCoreApplication::translate("UnsavedData", "Do you want to discard unsaved data?"));
}
