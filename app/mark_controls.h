#pragma once

#include <QObject>

struct AppContext;
class ChartController;
class MarkEdits;
class Program;
class QAction;
class QMenu;
class QWidget;

// The marks in the main window: the chart's right-click menu of the marks, Edit > Undo and Redo of
// the last edits, keys 1 to 9 placing a mark with a preset label while the Event button is enabled,
// and Settings > Mark presets…, kept in the settings file.
class MarkControls : public QObject {
  Q_OBJECT
 public:
  // `eventAction` is the window's Event key: the preset keys are offered while it is.
  MarkControls(Program &program, const AppContext &context, ChartController &chart, QWidget &canvas,
               QAction &eventAction, QMenu &editMenu, QMenu &settingsMenu, QWidget &window);

  MarkEdits &edits() { return *markEdits; }
  // A new record: the last one's edits can no longer be undone.
  void forgetEdits();
  // Settings > Mark presets…: the dialog, then the labels saved for the keys.
  void editPresets();

 signals:
  // A mark was edited, or an edit undone or redone: the record is no longer saved.
  void marksEdited();

 private:
  void placePresetMark(int index);

  Program &program;
  const AppContext &context;
  QWidget &window;
  MarkEdits *markEdits;
  int shownStarts = 0;
};
