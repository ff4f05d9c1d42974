#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "cli/commands.h"
#include "files/on_demand_library.h"
#include "version/program_version.h"

namespace {

// A command runs here, or from its library when it needs what the others do without (render: QtGui).
struct Command {
  const char *name;
  int (*run)(const QStringList &args);
  const char *library;
};

constexpr Command Commands[] = {
    {"replay", runReplay, nullptr},   {"simulate", runSimulate, nullptr},   {"info", runInfo, nullptr},
    {"convert", runConvert, nullptr}, {"render", nullptr, "kelvra-render"}, {"export", runExport, nullptr},
    {"stats", runStats, nullptr},     {"kinetics", runKinetics, nullptr},   {"recover", runRecover, nullptr},
    {"record", runRecord, nullptr},   {"scan", runScan, nullptr},
};

int runFromLibrary(const char *name, const char *library, int argc, char **argv) {
  QString error;
  RunCommandFunction run = nullptr;
  {
    // The library is found from the executable's folder, which only an application object knows;
    // the command makes the application object it needs itself.
    QCoreApplication app(argc, argv);
    run = reinterpret_cast<RunCommandFunction>(onDemandFunction(library, "kelvraRunCommand", error));
  }
  if (run == nullptr) {
    std::fprintf(stderr, "kelvra-cli %s: %s\n", name, qPrintable(error));
    return 1;
  }
  return run(argc, argv);
}

int usage() {
  std::fputs(
      "usage: kelvra-cli COMMAND ...    (kelvra-cli --version prints the version)\n"
      "  replay CAPTURE --out OUT.csv [options]   decode a capture as the program would\n"
      "  simulate --out CAPTURE [options]         write a capture from simulated sensors\n"
      "  info FILE.csv [--records]                describe a measurement file as JSON\n"
      "  convert IN.csv OUT.csv                   read a file and write it again\n"
      "  export IN.csv OUT.snirf|edf|fit [opts]   write a file as SNIRF, EDF+ or FIT\n"
      "  render FILE.csv --out IMAGE.png [opts]   draw a record with the chart code\n"
      "  stats FILE.csv [--channel N] [--from SEC --to SEC]   interval statistics as JSON\n"
      "  kinetics FILE.csv --occlusion FROM,TO [--channel N]  occlusion kinetics as JSON\n"
      "  recover JOURNAL --out OUT.csv            write a recording journal's record as a CSV\n"
      "  record --out OUT.csv [options]           record sensors without a window\n"
      "  scan [--seconds S] [--simulate]          list the sensors heard, one JSON object a line\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 2) return usage();
  if (qstrcmp(argv[1], "--version") == 0) return std::puts(qPrintable(versionLine())) < 0;
  for (const Command &command : Commands) {
    if (qstrcmp(argv[1], command.name) != 0) continue;
    if (command.library != nullptr) return runFromLibrary(command.name, command.library, argc, argv);
    QCoreApplication app(argc, argv);
    return command.run(app.arguments().mid(2));
  }
  return usage();
}
