/*
 * Keeps the submenu of recent files in step with the list in the settings file, which is the only
 * copy: each operation loads it, and a changed list is written back before the menu is rebuilt. A
 * chosen entry is passed to the callback given at construction if its file exists, and is
 * otherwise dropped from the list.
 */
#include "app/recent_files_menu.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "files/settings/recent_files.h"
#include "ui/operator.h"

// The file name is held by reference, so a name set later is picked up; the caller's string must
// outlive this object.
RecentFilesMenu::RecentFilesMenu(QMenu &fileMenu, QMenu &menu, QAction &openAction, Operator &op,
                                 const QString &iniFileName, std::function<void(const QString &)> open)
    : QObject(&menu),
      menu(menu),
      openAction(openAction),
      op(op),
      iniFileName(iniFileName),
      open(std::move(open)) {
  // The list is read when it may be seen: the settings file is not held between reads.
  connect(&fileMenu, &QMenu::aboutToShow, this, &RecentFilesMenu::refresh);
  // QAction::changed also fires when Open is enabled or disabled, which this submenu has to
  // follow.
  connect(&openAction, &QAction::changed, this, &RecentFilesMenu::refresh);
}

void RecentFilesMenu::remember(const QString &path) {
  // Stored as an absolute path, so that the entry still points to the file when the program runs
  // from another folder.
  keep(recent_files::withFile(settings_file::loadRecentFiles(iniFileName),
                              QFileInfo(path).absoluteFilePath()));
}

void RecentFilesMenu::refresh() {
  const QStringList files = settings_file::loadRecentFiles(iniFileName);
  menu.clear();
  for (int i = 0; i < files.size(); ++i) {
    // "&1 rec.csv": the entry's number is its key; the folder is in the tooltip and the status tip.
    QAction *entry = menu.addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(files[i]).fileName()));
    entry->setToolTip(QDir::toNativeSeparators(files[i]));
    entry->setStatusTip(entry->toolTip());
    // The path is copied into the handler, since `files` is gone by the time an entry is chosen.
    connect(entry, &QAction::triggered, this, [this, path = files[i]] { choose(path); });
  }
  // The menu's own action is its entry in the File menu; disabling it greys the whole submenu.
  menu.menuAction()->setEnabled(openAction.isEnabled() && !files.isEmpty());
}

void RecentFilesMenu::choose(const QString &path) {
  // A folder that now has the file's name counts as missing too.
  if (QFileInfo(path).isFile()) {
    open(path);
    return;
  }
  QStringList files = settings_file::loadRecentFiles(iniFileName);
  // The path came from this list unchanged, so an exact match finds it.
  files.removeAll(path);
  keep(files);
  op.beep();
  op.showError(
      tr("%1 is no longer there; it was taken off the recent files.").arg(QDir::toNativeSeparators(path)));
}

void RecentFilesMenu::keep(const QStringList &files) {
  const Outcome saved = settings_file::saveRecentFiles(iniFileName, files);
  if (!saved.ok()) op.showError(saved.message);
  // Runs after a failed save too: the menu then shows what the settings file really holds, not the
  // list that could not be written.
  refresh();
}
