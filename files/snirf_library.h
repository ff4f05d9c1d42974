#pragma once

#include "files/snirf/snirf_writer.h"

namespace snirf {

// writeSnirfFile in the SNIRF library, which alone links HDF5 and is loaded at the first export (see
// on_demand_library.h): the same file and result, or an error when the library cannot be loaded.
SnirfWriteResult writeSnirfFileOnDemand(const QString &path, const Recording &store,
                                        const AcquisitionSettings &settings,
                                        const SnirfOptions &options = {});

// What the SNIRF library exports under the name "kelvraWriteSnirfFile".
using WriteSnirfFileFunction = void (*)(SnirfWriteResult *result, const QString *path, const Recording *store,
                                        const AcquisitionSettings *settings, const SnirfOptions *options);

}  // namespace snirf
