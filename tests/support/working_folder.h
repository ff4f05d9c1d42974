#pragma once

#include <QDir>
#include <QTemporaryDir>

// A fresh temporary folder made the working directory for as long as the object lives: the
// program creates its "Data" folder and settings there, not in the build tree.
class WorkingFolder {
 public:
  WorkingFolder() : previous(QDir::currentPath()) { QDir::setCurrent(dir.path()); }
  ~WorkingFolder() { QDir::setCurrent(previous); }
  WorkingFolder(const WorkingFolder &) = delete;
  WorkingFolder &operator=(const WorkingFolder &) = delete;

  bool isValid() const { return dir.isValid(); }
  QString path() const { return dir.path(); }
  QString filePath(const QString &name) const { return dir.filePath(name); }

 private:
  QTemporaryDir dir;
  QString previous;
};
