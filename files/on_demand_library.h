#pragma once

#include <QCoreApplication>
#include <QString>

// The parts of the program that pull in large libraries of the system (HDF5 for the SNIRF export,
// EDFlib for the EDF+ export, Qt Bluetooth and D-Bus for the system's Bluetooth) are libraries of
// their own, loaded the first time they are needed: starting the program or kelvra-cli does not map what most
// runs never use. They lie in KELVRA_LIBRARY_DIR (lib/kelvra) beside the executable's bin folder when
// installed, and in the build folder beside the programs, the tests and the benchmarks.

namespace on_demand {

// The function `name` of the library `library` (its name without "lib" and suffix), loaded once and
// kept; null with the reason in `error` when the library cannot be found or loaded.
void *function(const char *library, const char *name, QString &error);

}  // namespace on_demand

namespace on_demand {

// Calls the function `name` of `library`, a `void (Result *, const Args *...)` that writes its result
// into the first argument, with pointers to `args`. When the library cannot be loaded, the result's
// message is `failure` (a text of the "Files" context) translated, with the reason as %1.
template <typename Result, typename... Args>
Result call(const char *library, const char *name, const char *failure, const Args &...args) {
  QString error;
  using Function = void (*)(Result *, const Args *...);
  const auto loaded = reinterpret_cast<Function>(function(library, name, error));
  Result result;
  if (loaded == nullptr)
    result.message = QCoreApplication::translate("Files", failure).arg(error);
  else
    loaded(&result, &args...);
  return result;
}

}  // namespace on_demand
