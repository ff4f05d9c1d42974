#pragma once

#include "files/edf/edf_writer.h"

namespace edf {

// writeEdfFile in the EDF library, which alone links EDFlib and is loaded at the first export (see
// on_demand_library.h): the same file and result, or an error when the library cannot be loaded.
EdfWriteResult writeEdfFileOnDemand(const QString &path, const Recording &store,
                                    const AcquisitionSettings &settings, const EdfOptions &options = {});

// What the EDF library exports under the name "kelvraWriteEdfFile".
using WriteEdfFileFunction = void (*)(EdfWriteResult *result, const QString *path, const Recording *store,
                                      const AcquisitionSettings *settings, const EdfOptions *options);

}  // namespace edf
