/*
 * Sets up a QCommandLineParser from a command's option table, both to read arguments and to write
 * the help. The constructor does all the reading: it either sets `ended` and leaves the option and
 * positional lists empty, or fills them, so a caller looks at `ended` before anything else.
 */
#include "cli/command_line.h"

#include <QCommandLineParser>
#include <QHash>
#include <cstdio>

namespace cli {

namespace {

QString dashed(const QString &name) {
  return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// The command's options and -h/--help, which the parser returns.
QCommandLineOption addOptions(QCommandLineParser &parser, const CommandSpec &spec) {
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Prints this help and ends."));
  parser.addOption(help);
  for (const Option &option : spec.options) {
    const QString name = QString::fromLatin1(option.name), text = QString::fromUtf8(option.help);
    parser.addOption(option.value ? QCommandLineOption(name, text, QString::fromLatin1(option.value))
                                  : QCommandLineOption(name, text));
  }
  return help;
}

bool takesValue(const CommandSpec &spec, const QString &arg) {
  for (const Option &option : spec.options)
    if (option.value && arg == dashed(QString::fromLatin1(option.name))) return true;
  return false;
}

}  // namespace

CommandLine::CommandLine(const CommandSpec &spec, const QStringList &args) {
  QCommandLineParser parser;
  const QCommandLineOption help = addOptions(parser, spec);
  // The parser takes the first argument for the program's name.
  QStringList line = QStringList{QString::fromLatin1(spec.name)} + args;
  bool parsed = parser.parse(line);
  // The parser fails on a trailing "--out" without a value. Parsing again without it keeps the
  // other arguments and leaves the message to the command. If something else is wrong too, the
  // second parse also fails and its problem is the one named.
  if (!parsed && !args.isEmpty() && takesValue(spec, args.last())) {
    line.removeLast();
    parsed = parser.parse(line);
    if (parsed) missingValue = args.last();
  }
  if (!parsed) {
    // Empty for other mistakes, such as a value given to a switch; the parser's own text then
    // serves.
    const QStringList unknown = parser.unknownOptionNames();
    const QString problem =
        unknown.isEmpty() ? parser.errorText() : QStringLiteral("unknown option ") + dashed(unknown.first());
    std::fprintf(stderr, "kelvra-cli %s: %s\n%s", spec.name, qPrintable(problem), spec.usage);
    ended = 2;
    return;
  }
  // Tested after the parse errors, so --help beside an unknown option still ends with 2.
  if (parser.isSet(help)) {
    std::fputs(qPrintable(helpText(spec)), stdout);
    ended = 0;
    return;
  }
  QHash<QString, qsizetype> seen;
  for (const QString &name : parser.optionNames()) {
    // optionNames() repeats a name for each use, while values() returns all its values at once.
    // With "--out a --out b" the counter pairs the first use with a and the second with b; a
    // switch has no values and gets an empty string.
    const QStringList values = parser.values(name);
    const qsizetype nth = seen[name]++;
    options.append({dashed(name), nth < values.size() ? values[nth] : QString()});
  }
  positional = parser.positionalArguments();
}

qsizetype CommandLine::count(const char *name) const {
  const QString dashedName = dashed(QString::fromLatin1(name));
  return std::count_if(options.cbegin(), options.cend(),
                       [&](const GivenOption &given) { return given.name == dashedName; });
}

QString helpText(const CommandSpec &spec) {
  QCommandLineParser parser;
  addOptions(parser, spec);
  // The parser's own first line names the executable as it was started; the usage says more.
  const QString options = parser.helpText();
  // Without a newline indexOf() gives -1, and the whole text is kept.
  return QString::fromUtf8(spec.usage) + QString::fromUtf8(spec.about) +
         options.mid(options.indexOf(u'\n') + 1);
}

QString completionLine(const CommandSpec &spec) {
  QString line = QString::fromLatin1(spec.name) + QStringLiteral(" --help");
  for (const Option &option : spec.options)
    line += QStringLiteral(" --") + QString::fromLatin1(option.name) +
            (option.value ? QStringLiteral("=") : QString());
  return line;
}

}  // namespace cli
