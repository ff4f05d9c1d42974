#include <QCoreApplication>
#include <cstdio>

#include "cli/command_specs.h"
#include "cli/commands.h"
#include "files/on_demand_library.h"
#include "version/program_version.h"

namespace {

// A command runs here, or from its library when it needs what the others do without (render: QtGui).
struct Command {
  const cli::CommandSpec &spec;
  int (*run)(const QStringList &args);
  const char *library;
};

constexpr Command Commands[] = {
    {cli::ReplayCommand, runReplay, nullptr},     {cli::SimulateCommand, runSimulate, nullptr},
    {cli::InfoCommand, runInfo, nullptr},         {cli::ConvertCommand, runConvert, nullptr},
    {cli::ExportCommand, runExport, nullptr},     {cli::RenderCommand, nullptr, "kelvra-render"},
    {cli::StatsCommand, runStats, nullptr},       {cli::EventsCommand, runEvents, nullptr},
    {cli::KineticsCommand, runKinetics, nullptr}, {cli::BreakpointCommand, runBreakpoint, nullptr},
    {cli::QualityCommand, runQuality, nullptr},   {cli::RecoverCommand, runRecover, nullptr},
    {cli::RecordCommand, runRecord, nullptr},     {cli::ScanCommand, runScan, nullptr},
};

int runFromLibrary(const char *name, const char *library, int argc, char **argv) {
  QString error;
  RunCommandFunction run = nullptr;
  {
    // The library is found from the executable's folder, which only an application object knows;
    // the command makes the application object it needs itself.
    QCoreApplication app(argc, argv);
    run = reinterpret_cast<RunCommandFunction>(on_demand::function(library, "kelvraRunCommand", error));
  }
  if (run == nullptr) {
    std::fprintf(stderr, "kelvra-cli %s: %s\n", name, qPrintable(error));
    return 1;
  }
  return run(argc, argv);
}

// The list of commands; on standard output when asked for with --help.
int usage(FILE *to, int status) {
  std::fputs("usage: kelvra-cli COMMAND ...    (kelvra-cli --version prints the version)\n", to);
  for (const Command &command : Commands) std::fprintf(to, "  %s\n", command.spec.overview);
  if (to == stdout) std::fputs("kelvra-cli COMMAND --help lists the command's options.\n", to);
  return status;
}

// What the shell completion is made from at build time (packaging/kelvra-cli.bash-completion.in).
int completionTable() {
  for (const Command &command : Commands) std::puts(qPrintable(cli::completionLine(command.spec)));
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 2) return usage(stderr, 2);
  if (qstrcmp(argv[1], "--version") == 0) return std::puts(qPrintable(versionLine())) < 0;
  if (qstrcmp(argv[1], "--help") == 0 || qstrcmp(argv[1], "-h") == 0) return usage(stdout, 0);
  if (qstrcmp(argv[1], "--completion-table") == 0) return completionTable();
  for (const Command &command : Commands) {
    if (qstrcmp(argv[1], command.spec.name) != 0) continue;
    if (command.library != nullptr) return runFromLibrary(command.spec.name, command.library, argc, argv);
    QCoreApplication app(argc, argv);
    return command.run(app.arguments().mid(2));
  }
  return usage(stderr, 2);
}
