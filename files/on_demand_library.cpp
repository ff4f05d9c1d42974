#include "files/on_demand_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace on_demand {

void *function(const char *library, const char *name, QString &error) {
  // Installed: /usr/bin/../lib/kelvra. In the build folder the programs lie at its top and the tests
  // and benchmarks one folder down, all beside or under its lib/kelvra.
  const QDir bin(QCoreApplication::applicationDirPath());
  const QString file = QStringLiteral(KELVRA_LIBRARY_DIR "/lib") + QLatin1String(library);
  QLibrary loaded;
  for (const QString &candidate : {bin.filePath(QStringLiteral("../") + file), bin.filePath(file)}) {
    loaded.setFileName(QDir::cleanPath(candidate));
    if (loaded.load()) break;
  }
  if (!loaded.isLoaded()) {
    error = loaded.errorString();
    return nullptr;
  }
  void *function = reinterpret_cast<void *>(loaded.resolve(name));
  if (function == nullptr) error = loaded.errorString();
  return function;
}

}  // namespace on_demand
