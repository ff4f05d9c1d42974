#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

#include "cli/commands.h"
#include "version/program_version.h"

namespace {

struct Command {
  const char *name;
  int (*run)(const QStringList &args);
  bool needsGui;
};

constexpr Command Commands[] = {
    {"replay", runReplay, false},   {"simulate", runSimulate, false}, {"info", runInfo, false},
    {"convert", runConvert, false}, {"render", runRender, true},      {"export", runExport, false},
    {"stats", runStats, false},     {"kinetics", runKinetics, false}, {"recover", runRecover, false},
    {"record", runRecord, false},   {"scan", runScan, false},
};

int usage() {
  std::fputs(
      "usage: kelvra-cli COMMAND ...    (kelvra-cli --version prints the version)\n"
      "  replay CAPTURE --out OUT.csv [options]   decode a capture as the program would\n"
      "  simulate --out CAPTURE [options]         write a capture from simulated sensors\n"
      "  info FILE.csv [--records]                describe a measurement file as JSON\n"
      "  convert IN.csv OUT.csv                   read a file and write it again\n"
      "  export IN.csv OUT.snirf [--subject ID]   write a file as SNIRF for MNE, Homer3\n"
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
    if (command.needsGui) {
      if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
      QGuiApplication app(argc, argv);
      return command.run(app.arguments().mid(2));
    }
    QCoreApplication app(argc, argv);
    return command.run(app.arguments().mid(2));
  }
  return usage();
}
