/*
 * Turns the program's arguments into StartOptions, or ends the process with a text and an exit
 * status. asksOnlyForText is a plain scan that needs no application object, so it can run before
 * one exists.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <cstdio>
#include <cstdlib>

#include "version/program_version.h"

bool asksOnlyForText(int argc, char **argv) {
  for (int i = 1; i < argc; ++i)
    for (const char *option : {"-h", "--help", "--help-all", "-v", "--version"})
      if (qstrcmp(argv[i], option) == 0) return true;
  return false;
}

StartOptions readStartOptions(const QStringList &arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Records, reviews and monitors wearable near-infrared tissue-oxygen sensors over Bluetooth LE.\n"
      "Qt's own options (-platform, -style, -geometry ...) are accepted too; --help-all lists them."));
  parser.addHelpOption();
  // To the parser this is an ordinary option, so the version is printed further down, once the
  // arguments have parsed.
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Prints the version and ends."));
  const QCommandLineOption simulate(
      QStringLiteral("simulate"),
      QStringLiteral("Uses simulated sensors instead of the system's Bluetooth."));
  const QCommandLineOption lang(QStringLiteral("lang"),
                                QStringLiteral("The interface language, en or ja (default: the system's)."),
                                QStringLiteral("language"));
  parser.addOptions({version, simulate, lang});
  parser.addPositionalArgument(QStringLiteral("FILE.csv"), QStringLiteral("A measurement file to open."),
                               QStringLiteral("[FILE.csv]"));
  // Does not return for --help or an unknown option, so the code below sees only arguments that
  // parsed.
  parser.process(arguments);
  if (parser.isSet(version)) {
    std::puts(qPrintable(versionLine()));
    std::exit(0);
  }
  StartOptions options;
  options.simulate = parser.isSet(simulate);
  options.language = parser.value(lang);
  const QStringList files = parser.positionalArguments();
  // Status 2 tells a calling script that the arguments were wrong; 0 is left for the texts that
  // were asked for.
  if (files.size() > 1) {
    std::fprintf(stderr, "kelvra: one file at most, not %lld\n", static_cast<long long>(files.size()));
    std::exit(2);
  }
  // Without a positional argument, value(0) gives an empty string, which means no file.
  options.file = files.value(0);
  if (!options.language.isEmpty() && options.language != QStringLiteral("en") &&
      options.language != QStringLiteral("ja")) {
    std::fprintf(stderr, "kelvra: --lang takes en or ja, not %s\n", qPrintable(options.language));
    std::exit(2);
  }
  return options;
}
