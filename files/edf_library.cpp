/*
 * Passes the EDF and BDF export on to a function called by name in a separate library, with the
 * message for a failed load.
 */
#include "files/edf_library.h"

#include "files/on_demand_library.h"

namespace edf {

EdfWriteResult writeEdfFileOnDemand(const QString &path, const Recording &store,
                                    const AcquisitionSettings &settings, const EdfOptions &options) {
  return on_demand::call<EdfWriteResult>(
      "kelvra-edf", "kelvraWriteEdfFile",
      QT_TRANSLATE_NOOP("Files", "The EDF+ export could not be loaded: %1"), path, store, settings, options);
}

}  // namespace edf
