#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class Operator;

// File > Open Recent: the measurement files opened or saved last, newest first, as the settings file
// keeps them (files/settings/recent_files.h). A choice opens the file through `open`; a file that is
// no longer there is taken off the list with a message. The menu is enabled with File > Open while
// it has entries.
class RecentFilesMenu : public QObject {
  Q_OBJECT
 public:
  // `fileMenu` is the menu that holds `menu`; `iniFileName` is read each time the list is.
  RecentFilesMenu(QMenu &fileMenu, QMenu &menu, QAction &openAction, Operator &op, const QString &iniFileName,
                  std::function<void(const QString &)> open);

  // The file just opened or saved goes first.
  void remember(const QString &path);

 private:
  void refresh();
  void choose(const QString &path);
  void keep(const QStringList &files);

  QMenu &menu;
  QAction &openAction;
  Operator &op;
  const QString &iniFileName;
  std::function<void(const QString &)> open;
};
