/*
 * Sets up the editing of marks for the main window and connects its parts. One MarkEdits object
 * holds the undo stack; the chart's mark menu pushes edits onto it, and the undo and redo actions
 * in the Edit menu work on the same stack. The number keys take another path: they read a label
 * from the settings file and hand the mark to the session's control, as an event. When the screen
 * reports a new start, or the window opens a record, the stack is emptied.
 */
#include "app/mark_controls.h"

#include <QAction>
#include <QMenu>
#include <QUndoStack>

#include "app/app_context.h"
#include "app/mark_edits.h"
#include "app/mark_menu.h"
#include "control/measurement_session.h"
#include "control/program.h"
#include "dialogs/mark_presets_dialog.h"
#include "files/settings/settings_file.h"
#include "ui/object_names.h"
#include "ui/operator.h"

MarkControls::MarkControls(Program &program, const AppContext &context, ChartController &chart,
                           QWidget &canvas, QAction &eventAction, QMenu &editMenu, QMenu &settingsMenu,
                           QWidget &window)
    : QObject(&window),
      program(program),
      context(context),
      window(window),
      markEdits(new MarkEdits(program.store(), this)) {
  // Not kept in a member: its parent is the canvas, which deletes it. It holds a reference to the
  // edits, which belong to this object.
  new MarkMenu(canvas, chart, program, *markEdits);
  connect(markEdits, &MarkEdits::changed, this, &MarkControls::marksEdited);

  // The stack itself keeps these two actions enabled or disabled as there is something to undo or
  // redo.
  QAction *undoAction = markEdits->undoStack().createUndoAction(&editMenu, tr("Undo %1"));
  QAction *redoAction = markEdits->undoStack().createRedoAction(&editMenu, tr("Redo %1"));
  undoAction->setShortcut(QKeySequence::Undo);
  redoAction->setShortcut(QKeySequence::Redo);
  editMenu.addAction(undoAction);
  editMenu.addAction(redoAction);
  QAction *presetsAction = settingsMenu.addAction(tr("Mark presets…(&M)"));
  nameObjects({{&editMenu, "editMenu"},
               {undoAction, "undoAction"},
               {redoAction, "redoAction"},
               {presetsAction, "markPresetsAction"}});
  connect(presetsAction, &QAction::triggered, this, &MarkControls::editPresets);

  QList<QAction *> presetKeys;
  for (int i = 0; i < MarkPresets::Count; ++i) {
    auto *key = new QAction(&window);
    // The digit keys have consecutive codes: i = 0 gives key 1 and i = 8 gives key 9.
    key->setShortcut(QKeySequence(Qt::Key_1 + i));
    // The signal connected below reports only later changes, so the present state is copied here.
    key->setEnabled(eventAction.isEnabled());
    connect(key, &QAction::triggered, this, [this, i] { placePresetMark(i); });
    // The keys are in no menu; adding them to the window is what makes their shortcuts work.
    window.addAction(key);
    presetKeys << key;
  }
  // The list is captured by value because it is local to the constructor; the actions in it belong
  // to the window.
  connect(&eventAction, &QAction::enabledChanged, this, [presetKeys](bool enabled) {
    for (QAction *key : presetKeys) key->setEnabled(enabled);
  });

  // A measurement or an upload starts a new record.
  connect(&program.session().screen, &MeasurementScreenState::changed, this,
          [this](const MeasurementScreen &screen) {
            // The screen changes many times within one measurement; only a new start count may
            // clear the undo stack, or edits made meanwhile could not be undone.
            if (screen.starts == shownStarts) return;
            shownStarts = screen.starts;
            forgetEdits();
          });
}

// The commands hold row numbers of the record they were made on; run on another record they would
// alter unrelated rows.
void MarkControls::forgetEdits() {
  markEdits->forget();
}

void MarkControls::editPresets() {
  MarkPresetsDialog dialog(&window);
  dialog.setPresets(settings_file::loadMarkPresets(context.iniFileName));
  // A cancelled dialog writes nothing, so the keys go on using the labels in the file.
  if (dialog.exec() != QDialog::Accepted) return;
  showFailure(program.op(), settings_file::saveMarkPresets(context.iniFileName, dialog.presets()));
}

// The settings file is read at each key, as every setting is: the window learns its name after it
// made these controls.
void MarkControls::placePresetMark(int index) {
  // Only the label is set; the other details keep their defaults. `index` counts from 0, so key 1
  // uses labels[0].
  MarkDetails details;
  details.label = settings_file::loadMarkPresets(context.iniFileName).labels[index];
  // The mark does not pass through MarkEdits here, so this call pushes nothing onto the undo
  // stack.
  program.session().control.markEvent(details);
}
