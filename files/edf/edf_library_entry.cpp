// The EDF library's entry: built into libkelvra-edf only, never into the programs.
#include <type_traits>

#include "files/edf_library.h"

extern "C" Q_DECL_EXPORT void kelvraWriteEdfFile(EdfWriteResult *result, const QString *path,
                                                 const Recording *store, const AcquisitionSettings *settings,
                                                 const EdfOptions *options) {
  *result = edf::writeEdfFile(*path, *store, *settings, *options);
}

static_assert(std::is_same_v<decltype(&kelvraWriteEdfFile), edf::WriteEdfFileFunction>);
