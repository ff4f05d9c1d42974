/*
 * Passes the export on to a function of a separate library by its name, a string that must match
 * the extern "C" entry there.
 */
#include "files/edf/edf_library.h"

#include "files/on_demand_library.h"

EdfWriteResult writeEdfFileOnDemand(const QString &path, const Recording &store,
                                    const AcquisitionSettings &settings, const EdfOptions &options) {
  return callOnDemand<EdfWriteResult>("kelvra-edf", "kelvraWriteEdfFile",
                                      QT_TRANSLATE_NOOP("Files", "The EDF+ export could not be loaded: %1"),
                                      path, store, settings, options);
}
