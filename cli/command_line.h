#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>

namespace cli {

// An option of a command: its name without the dashes, the name of the value it takes (nullptr for
// a switch) and what it does.
struct Option {
  const char *name;
  const char *value;
  const char *help;
};

// A command's command line as kelvra-cli knows it: the line in the list of commands, the usage its
// errors print, what it does and its options. The help and the shell completion are made from it.
struct CommandSpec {
  const char *name;
  const char *overview;  // the command's line in `kelvra-cli`'s list of commands
  const char *usage;     // "usage: kelvra-cli NAME ...\n"
  const char *about;     // what the command does, after the usage in its help
  std::span<const Option> options;
};

// An option as given; a switch's value is empty.
struct GivenOption {
  QString name;  // with its dashes, as the messages name it: "--out"
  QString value;
};

// The arguments after a command's name as QCommandLineParser reads them against the command's
// options ("--name value", "--name=value", "--" before file names that start with a dash). The
// command checks what was given itself, in the order given, so that it names the first problem.
class CommandLine {
 public:
  // --help (-h) prints the command's help to standard output: the command ends with 0. An unknown
  // option, or a value given to a switch, is named on standard error with the usage: it ends with 2.
  CommandLine(const CommandSpec &spec, const QStringList &args);

  std::optional<int> ended;    // the exit status when the command ends here
  QList<GivenOption> options;  // in the order given, repeats included
  QStringList positional;
  // The last argument when it is an option that takes a value and none follows it ("--out"): each
  // command has its own words for that.
  QString missingValue;

  // How often --`name` was given.
  qsizetype count(const char *name) const;
};

// The command's help: its usage, what it does, then its options.
QString helpText(const CommandSpec &spec);

// One line for the shell completion: the command's name, then each option with its dashes, with
// "=" after those that take a value.
QString completionLine(const CommandSpec &spec);

}  // namespace cli
