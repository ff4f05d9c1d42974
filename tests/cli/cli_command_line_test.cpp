/*
 * Runs kelvra-cli with good and bad options and checks its exit status, standard output and
 * standard error. The commands to try come from the program's own completion table, so a new
 * command is tested as soon as the table lists it. Each run replaces output and errors, so a test
 * copies what it needs before the next run.
 */
#include <QStringList>

#include "tests/cli/cli_files_fixture.h"

namespace {

class CliCommandLine : public CliFilesTest {
 protected:
  // Each command with its options, as kelvra-cli lists them for the shell completion.
  QList<QStringList> commands() {
    EXPECT_EQ(run({QStringLiteral("--completion-table")}), 0);
    QList<QStringList> table;
    // Skipping empty parts drops the piece after a final newline, which would otherwise count as a
    // command with an empty name.
    for (const QString &line : QString::fromUtf8(output).split(u'\n', Qt::SkipEmptyParts))
      table << line.split(u' ');
    return table;
  }
};

}  // namespace

TEST_F(CliCommandLine, EveryCommandHasHelpAndRefusesUnknownOptions) {
  const QList<QStringList> table = commands();
  // Stops here on a wrong count, as the loop would pass over an empty table without checking
  // anything.
  ASSERT_EQ(table.size(), 14);
  for (const QStringList &command : table) {
    const std::string name = command[0].toStdString();
    ASSERT_EQ(run({command[0], QStringLiteral("--help")}), 0) << name;
    const QString help = QString::fromUtf8(output);
    EXPECT_TRUE(help.startsWith(QStringLiteral("usage: kelvra-cli ") + command[0])) << help.toStdString();
    for (QString option : command.mid(1)) {
      // An entry such as "--from=" is looked up in the help as "--from".
      option.remove(u'=');
      EXPECT_TRUE(help.contains(option)) << name << " " << option.toStdString();
    }
    EXPECT_EQ(run({command[0], QStringLiteral("-h")}), 0) << name;
    EXPECT_EQ(QString::fromUtf8(output), help) << name;

    EXPECT_EQ(run({command[0], QStringLiteral("--bogus"), QStringLiteral("1")}), 2) << name;
    EXPECT_TRUE(output.isEmpty()) << name;
    EXPECT_TRUE(errors.contains("unknown option --bogus")) << name << ": " << errors.toStdString();
    EXPECT_EQ(run({command[0], QStringLiteral("-x")}), 2) << name;
    EXPECT_TRUE(errors.contains("unknown option -x")) << name << ": " << errors.toStdString();
  }
}

TEST_F(CliCommandLine, ValuesAfterAnEqualsSign) {
  const QString in = file(QStringLiteral("in.csv"), "S/N,nobody,RATE,50,TH,3\r\n");
  // A bad value exits with 1, unlike the 2 for misused options.
  EXPECT_EQ(run({QStringLiteral("stats"), in, QStringLiteral("--from=x")}), 1);
  EXPECT_TRUE(errors.contains("--from takes seconds, not \"x\"")) << errors.toStdString();
  // A switch takes none.
  EXPECT_EQ(run({QStringLiteral("info"), in, QStringLiteral("--records=yes")}), 2);
  EXPECT_TRUE(output.isEmpty());
}

TEST_F(CliCommandLine, TheListOfCommandsOnHelp) {
  EXPECT_EQ(run({}), 2);
  const QByteArray list = errors;
  EXPECT_EQ(run({QStringLiteral("--help")}), 0);
  // The help may go on after the list, so only its beginning is compared.
  EXPECT_TRUE(output.startsWith(list)) << output.toStdString();
}
