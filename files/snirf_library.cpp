#include "files/snirf_library.h"

#include <QCoreApplication>

#include "files/on_demand_library.h"

namespace snirf {

SnirfWriteResult writeSnirfFileOnDemand(const QString &path, const Recording &store,
                                        const AcquisitionSettings &settings, const SnirfOptions &options) {
  QString error;
  const auto write = reinterpret_cast<WriteSnirfFileFunction>(
      on_demand::function("kelvra-snirf", "kelvraWriteSnirfFile", error));
  SnirfWriteResult result;
  if (write == nullptr) {
    result.message =
        QCoreApplication::translate("Files", "The SNIRF export could not be loaded: %1").arg(error);
    return result;
  }
  write(&result, &path, &store, &settings, &options);
  return result;
}

}  // namespace snirf
