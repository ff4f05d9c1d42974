/*
 * Runs the built kelvra program as a child process and checks its exit code and printed text for
 * good and bad options. The version is checked from two sides: against the revision git reports
 * for the source tree, and by running the cmake script that writes the version header on a folder
 * with no git history. The choice of the interface language is tested by calling its function
 * directly. The binary and the source tree are found through environment variables, which must be
 * set before the tests run.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include "app/translation.h"
#include "support/program_run.h"

namespace {

ProgramRun runKelvra(const QStringList &args) {
  // With KELVRA_BINARY_DIR unset the path becomes /kelvra at the root of the file system.
  return runProgram(qEnvironmentVariable("KELVRA_BINARY_DIR") + QStringLiteral("/kelvra"), args, 30000);
}

}  // namespace

TEST(CommandLine, HelpVersionAndBadOptionsAnswerWithoutAWindow) {
  struct Case {
    QStringList args;
    // A bad language or a second file ends with 2, while an option that does not exist ends with
    // 1.
    int exitCode;
    QStringList inOutput;  // texts expected in the standard output and error together
  };
  const Case cases[] = {
      {{"--version"}, 0, {"kelvra 1.0.3"}},
      {{"--help"}, 0, {"--simulate", "--lang <language>", "--version", "--help-all", "[FILE.csv]"}},
      {{"--help-all"}, 0, {"-platform"}},  // Qt's own options
      {{"--lang", "fr"}, 2, {"--lang takes en or ja, not fr"}},
      {{"--no-such-option"}, 1, {"Unknown option 'no-such-option'"}},
      {{"a.csv", "b.csv"}, 2, {"one file at most"}},
  };
  for (const Case &c : cases) {
    const ProgramRun run = runKelvra(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(' ').toStdString();
    for (const QString &text : c.inOutput)
      EXPECT_TRUE(run.all().contains(text)) << c.args.join(' ').toStdString() << ": " << text.toStdString();
  }
}

TEST(CommandLine, VersionNamesTheRevisionOfTheCheckout) {
  const ProgramRun git =
      runProgram("git", {"-C", qEnvironmentVariable("KELVRA_SOURCE_DIR"), "rev-parse", "--short=10", "HEAD"});
  if (git.exitCode != 0) GTEST_SKIP() << "not built from a git checkout";
  // git ends its output with a line break, which would never match inside the version line.
  const QString revision = git.out.trimmed();
  // Only the start is compared, so whatever follows the revision's ten or more digits is left
  // open.
  EXPECT_TRUE(runKelvra({"--version"}).out.startsWith("kelvra 1.0.3 (git " + revision))
      << revision.toStdString();
}

// Built from a source tree without git history (an unpacked archive), the version has no revision
// and the build does not fail.
TEST(CommandLine, VersionOutsideACheckoutHasNoRevision) {
  QTemporaryDir tree;
  const QString header = tree.filePath("kelvra_revision.h");
  // cmake takes -D definitions into account for a script only when they stand before -P.
  const ProgramRun cmake =
      runProgram("cmake", {"-DSOURCE_DIR=" + tree.path(), "-DVERSION=1.0.3", "-DOUTPUT=" + header, "-P",
                           qEnvironmentVariable("KELVRA_SOURCE_DIR") + "/cmake/git_revision.cmake"});
  ASSERT_EQ(cmake.exitCode, 0) << cmake.all().toStdString();
  QFile file(header);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  EXPECT_TRUE(text.contains("#define KELVRA_VERSION \"1.0.3\"")) << text.toStdString();
  EXPECT_TRUE(text.contains("#define KELVRA_REVISION \"\"")) << text.toStdString();
}

// A language named by the option wins over the system's, in both directions. Without one a
// Japanese system gets ja, and a system in neither language, here a German one, gets en.
TEST(InterfaceLanguage, FromTheOptionElseFromTheSystem) {
  EXPECT_EQ(interfaceLanguage("", QLocale(QLocale::Japanese, QLocale::Japan)), "ja");
  EXPECT_EQ(interfaceLanguage("", QLocale(QLocale::English, QLocale::UnitedStates)), "en");
  EXPECT_EQ(interfaceLanguage("", QLocale(QLocale::German, QLocale::Germany)), "en");
  EXPECT_EQ(interfaceLanguage("en", QLocale(QLocale::Japanese, QLocale::Japan)), "en");
  EXPECT_EQ(interfaceLanguage("ja", QLocale(QLocale::English, QLocale::UnitedStates)), "ja");
}
