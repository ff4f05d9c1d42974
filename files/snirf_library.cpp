/*
 * Forwards the export by name to a library loaded at run time.
 */
#include "files/snirf_library.h"

#include "files/on_demand_library.h"

namespace snirf {

SnirfWriteResult writeSnirfFileOnDemand(const QString &path, const Recording &store,
                                        const AcquisitionSettings &settings, const SnirfOptions &options) {
  // The entry is found by this string, so it must stay equal to the extern "C" function's name.
  return on_demand::call<SnirfWriteResult>(
      "kelvra-snirf", "kelvraWriteSnirfFile",
      QT_TRANSLATE_NOOP("Files", "The SNIRF export could not be loaded: %1"), path, store, settings, options);
}

}  // namespace snirf
