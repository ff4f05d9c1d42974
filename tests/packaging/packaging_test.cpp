#include <gtest/gtest.h>

#include <unistd.h>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "support/program_run.h"
#include "tests/files/csv/csv_fixtures.h"

namespace {

QString sourceFile(const QString &name) {
  return QDir(qEnvironmentVariable("KELVRA_SOURCE_DIR")).filePath(QStringLiteral("packaging/") + name);
}

// Starts the installed desktop entry's command as the desktop would (on simulated sensors, with
// `home` as the user's home and working directory) and waits until the running program has made
// `folder` in it; false when the program ends or a minute passes first.
bool desktopEntryMakes(const QString &home, const QString &folder) {
  QFile entry(QStringLiteral("/usr/share/applications/org.kelvra.Kelvra.desktop"));
  if (!entry.open(QIODevice::ReadOnly)) return false;
  QStringList command;
  for (const QString &line : QString::fromUtf8(entry.readAll()).split('\n'))
    if (line.startsWith(QStringLiteral("Exec="))) command = QProcess::splitCommand(line.mid(5));
  if (command.isEmpty()) return false;
  // Started from the menu, with no file: the desktop drops the file's field code.
  command.removeAll(QStringLiteral("%f"));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("HOME"), home);
  environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
  QProcess program;
  program.setProcessEnvironment(environment);
  program.setWorkingDirectory(home);
  program.start(command.takeFirst(), command << QStringLiteral("--simulate"));
  bool made = false;
  QDeadlineTimer minute(60000);
  while (program.waitForStarted() && !made && !minute.hasExpired() && !program.waitForFinished(200))
    made = QFileInfo(QDir(home).filePath(folder)).isDir();
  program.kill();
  program.waitForFinished();
  return made;
}

// Runs what needs the libraries kelvra-cli loads on demand, the SNIRF export and render, with `cli`
// on a small measurement file in `folder`; empty when both wrote their file, else what went wrong.
QString onDemandCommandsFail(const QString &cli, const QString &folder) {
  const QDir dir(folder);
  QFile in(dir.filePath(QStringLiteral("in.csv")));
  if (!in.open(QIODevice::WriteOnly) || in.write(csv_fixtures::OneChannelFile) < 0) return in.errorString();
  in.close();
  QString failures;
  for (const auto &[command, out] : {std::pair{"export", "out.snirf"}, std::pair{"render", "out.png"}}) {
    QStringList args{QString::fromLatin1(command), in.fileName(), dir.filePath(QString::fromLatin1(out))};
    if (args[0] == QStringLiteral("render")) args.insert(2, QStringLiteral("--out"));
    const ProgramRun run = runProgram(cli, args);
    if (run.exitCode != 0 || !QFileInfo(args.last()).size()) failures += command + (": " + run.all()) + '\n';
  }
  return failures;
}

// What the bash completion `script` offers for the command line `words` (the last one being
// completed), as bash's programmable completion calls it.
QStringList completions(const QString &script, const QStringList &words) {
  QString line = QStringLiteral("source '%1' && COMP_WORDS=(").arg(script);
  for (const QString &word : words) line += QStringLiteral(" '%1'").arg(word);
  line += QStringLiteral(") && COMP_CWORD=%1 && _kelvra_cli && printf '%s\\n' \"${COMPREPLY[@]}\"")
              .arg(words.size() - 1);
  const ProgramRun bash = runProgram(QStringLiteral("bash"), {QStringLiteral("-c"), line});
  EXPECT_EQ(bash.exitCode, 0) << bash.all().toStdString();
  return bash.out.split(u'\n', Qt::SkipEmptyParts);
}

// The desktop entry's lines that open a file given by the file manager.
void expectOpensCsvFiles(const QString &entryPath) {
  QFile entry(entryPath);
  ASSERT_TRUE(entry.open(QIODevice::ReadOnly)) << entryPath.toStdString();
  const QStringList lines = QString::fromUtf8(entry.readAll()).split(u'\n');
  EXPECT_TRUE(lines.contains(QStringLiteral("Exec=kelvra %f"))) << entryPath.toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral("MimeType=text/csv;"))) << entryPath.toStdString();
}

}  // namespace

// The completion is made from kelvra-cli's own option lists when it is built.
TEST(BashCompletion, CompletesCommandsAndTheirOptions) {
  const QString script =
      qEnvironmentVariable("KELVRA_BINARY_DIR") + QStringLiteral("/packaging/completions/kelvra-cli");
  const struct {
    QStringList words;
    QStringList offered;
  } cases[] = {
      {{"kelvra-cli", "ex"}, {"export"}},
      {{"kelvra-cli", "re"}, {"replay", "render", "recover", "record"}},
      {{"kelvra-cli", "stats", "in.csv", "--"}, {"--help", "--channel", "--from", "--to"}},
      {{"kelvra-cli", "kinetics", "--oc"}, {"--occlusion"}},
      {{"kelvra-cli", "replay", "--out", "--"}, {}},  // a value: the shell's file names
      {{"kelvra-cli", "info", ""}, {}},
  };
  for (const auto &c : cases)
    EXPECT_EQ(completions(script, c.words), c.offered) << c.words.join(u' ').toStdString();
}

// Starting a program maps every library it links: HDF5 (with curl, LDAP, Kerberos ...), Qt Bluetooth
// (with D-Bus) and, for kelvra-cli, QtGui would cost most starts far more than the work. They are
// loaded only by what uses them, from the build folder here as from the package below.
TEST(Programs, LinkOnlyWhatEveryStartNeeds) {
  const QString build = qEnvironmentVariable("KELVRA_BINARY_DIR");
  const struct {
    const char *program;
    QStringList notLinked;
  } cases[] = {
      {"kelvra-cli", {"libhdf5", "libQt6Bluetooth", "libQt6DBus", "libQt6Gui"}},
      {"kelvra", {"libhdf5", "libQt6Bluetooth"}},
  };
  for (const auto &c : cases) {
    const ProgramRun ldd = runProgram(QStringLiteral("ldd"), {build + '/' + c.program});
    ASSERT_EQ(ldd.exitCode, 0) << ldd.all().toStdString();
    for (const QString &library : c.notLinked)
      EXPECT_FALSE(ldd.out.contains(library)) << c.program << " links " << library.toStdString();
  }
  QTemporaryDir folder;
  EXPECT_EQ(onDemandCommandsFail(build + QStringLiteral("/kelvra-cli"), folder.path()), QString());
}

// desktop-file-validate ends with 0 on some errors, so what it prints is the verdict.
TEST(DesktopEntry, ValidatorFindsNothingToSay) {
  const ProgramRun check =
      runProgram(QStringLiteral("desktop-file-validate"), {sourceFile("org.kelvra.Kelvra.desktop")});
  EXPECT_EQ(check.exitCode, 0);
  EXPECT_EQ(check.all(), QString());
}

TEST(DesktopEntry, OpensCsvFiles) {
  expectOpensCsvFiles(sourceFile("org.kelvra.Kelvra.desktop"));
}

TEST(AppStreamMetadata, Validates) {
  const ProgramRun check = runProgram(QStringLiteral("appstreamcli"),
                                      {"validate", "--no-net", sourceFile("org.kelvra.Kelvra.metainfo.xml")});
  EXPECT_EQ(check.exitCode, 0) << check.all().toStdString();
}

// The whole path a user takes: build the package from this build, let lintian judge it, install it
// with dpkg, run the installed programs, remove it again.
TEST(DebianPackage, BuildsPassesLintianInstallsAndRuns) {
  const QString build = qEnvironmentVariable("KELVRA_BINARY_DIR");
  QTemporaryDir out;
  const ProgramRun cpack = runProgram(
      QStringLiteral("cpack"), {"-G", "DEB", "--config", build + "/CPackConfig.cmake", "-B", out.path()});
  ASSERT_EQ(cpack.exitCode, 0) << cpack.all().toStdString();
  const QStringList debs = QDir(out.path()).entryList({"kelvra_*.deb"});
  ASSERT_EQ(debs.size(), 1) << cpack.all().toStdString();
  const QString deb = QDir(out.path()).filePath(debs.first());
  const QString arch = runProgram(QStringLiteral("dpkg"), {"--print-architecture"}).out.trimmed();
  EXPECT_EQ(debs.first(), "kelvra_1.0.3_" + arch + ".deb");

  const ProgramRun fields =
      runProgram(QStringLiteral("dpkg-deb"), {"--field", deb, "Depends", "Description"});
  EXPECT_TRUE(fields.out.contains("libqt6widgets6")) << "shlibdeps: " << fields.out.toStdString();
  EXPECT_TRUE(fields.out.contains("\n Kelvra records"))
      << "extended description: " << fields.out.toStdString();
  const ProgramRun contents = runProgram(QStringLiteral("dpkg-deb"), {"--contents", deb});
  for (const char *path :
       {"./usr/bin/kelvra", "./usr/bin/kelvra-cli", "./usr/share/doc/kelvra/Kelvra_win_en.pdf",
        "./usr/share/doc/kelvra/Kelvra_win_ja.pdf", "./usr/share/doc/kelvra/copyright",
        "./usr/share/doc/kelvra/changelog.gz", "./usr/share/man/man1/kelvra.1.gz",
        "./usr/share/man/man1/kelvra-cli.1.gz", "./usr/share/applications/org.kelvra.Kelvra.desktop",
        "./usr/share/icons/hicolor/scalable/apps/org.kelvra.Kelvra.svg",
        "./usr/share/metainfo/org.kelvra.Kelvra.metainfo.xml",
        "./usr/share/bash-completion/completions/kelvra-cli"})
    EXPECT_TRUE(contents.out.contains(QString::fromUtf8(path) + '\n')) << path;

  const ProgramRun lintian = runProgram(QStringLiteral("lintian"), {"--tag-display-limit", "0", deb});
  EXPECT_GE(lintian.exitCode, 0) << lintian.all().toStdString();
  for (const QString &line : lintian.all().split('\n'))
    EXPECT_FALSE(line.startsWith("E:")) << line.toStdString();

  if (geteuid() != 0) GTEST_SKIP() << "installing the package needs root";
  if (runProgram(QStringLiteral("dpkg-query"), {"-W", "kelvra"}).exitCode == 0)
    GTEST_SKIP() << "a kelvra package is installed already; not touching it";
  const ProgramRun install = runProgram(QStringLiteral("dpkg"), {"-i", deb});
  const ProgramRun cli = runProgram(QStringLiteral("/usr/bin/kelvra-cli"), {"--version"});
  const ProgramRun gui = runProgram(QStringLiteral("/usr/bin/kelvra"), {"--version"});
  QTemporaryDir files;
  const QString onDemand = onDemandCommandsFail(QStringLiteral("/usr/bin/kelvra-cli"), files.path());
  QTemporaryDir home;
  // Installed, the program keeps its data in the documents folder, not in the working directory.
  const bool madeDataFolder = desktopEntryMakes(home.path(), "Documents/Kelvra");
  expectOpensCsvFiles(QStringLiteral("/usr/share/applications/org.kelvra.Kelvra.desktop"));
  const QStringList completed =
      completions(QStringLiteral("/usr/share/bash-completion/completions/kelvra-cli"), {"kelvra-cli", "ex"});
  const ProgramRun remove = runProgram(QStringLiteral("dpkg"), {"--purge", "kelvra"});
  EXPECT_EQ(install.exitCode, 0) << install.all().toStdString();
  EXPECT_EQ(cli.exitCode, 0);
  EXPECT_TRUE(cli.out.startsWith("kelvra 1.0.3")) << cli.all().toStdString();
  EXPECT_TRUE(gui.out.startsWith("kelvra 1.0.3")) << gui.all().toStdString();
  EXPECT_EQ(onDemand, QString()) << "the installed kelvra-cli finds its libraries";
  EXPECT_TRUE(madeDataFolder);
  EXPECT_EQ(completed, QStringList{"export"});
  EXPECT_FALSE(QFileInfo::exists(home.filePath("Data")));
  EXPECT_EQ(remove.exitCode, 0) << remove.all().toStdString();
}
