#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>

#include "tests/cli/cli_files_fixture.h"
#include "tests/files/csv/csv_fixtures.h"

// Every command that writes a file leaves its own input, a pipe, a device and a folder alone, and
// every command that reads one refuses what is not a regular file before opening it (a pipe without
// a writer would block the open for ever).
class CliFileRoles : public CliFilesTest {
 protected:
  void SetUp() override {
    CliFilesTest::SetUp();
    if (IsSkipped()) return;
    input = file(QStringLiteral("rec.csv"), csv_fixtures::OneChannelFile);
    fifo = folder.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub.csv")));
  }

  QString input, fifo;
};

struct WriteCase {
  const char *name;
  // The command; "IN" is the input file, "OUT" the target.
  QStringList args;
  int status;
};

TEST_F(CliFileRoles, WritingCommandsRefuseTheirInputAndWhatIsNotARegularFile) {
  const WriteCase cases[] = {
      {"convert", {"convert", "IN", "OUT"}, 4},
      {"export SNIRF", {"export", "IN", "OUT.snirf"}, 1},
      {"export EDF+", {"export", "IN", "OUT.edf"}, 1},
      {"export FIT", {"export", "IN", "OUT.fit"}, 1},
      {"recover", {"recover", "IN", "--out", "OUT"}, 1},
      {"replay", {"replay", "IN", "--out", "OUT"}, 1},
      {"record", {"record", "--simulate", "--seconds", "1", "--out", "OUT"}, 1},
  };
  // The input under another name: a hard link, found by its device and inode.
  const QString linked = folder.filePath(QStringLiteral("linked"));
  ASSERT_EQ(::link(QFile::encodeName(input).constData(), QFile::encodeName(linked).constData()), 0);
  for (const WriteCase &c : cases) {
    const bool extension = c.args.last().startsWith(QLatin1String("OUT."));
    QStringList targets{fifo, QStringLiteral("/dev/null"), folder.filePath(QStringLiteral("sub.csv"))};
    if (c.args.contains(QLatin1String("IN"))) targets << input << linked;
    for (const QString &target : targets) {
      // An export picks its format by the extension: the input is given that name too.
      QString in = input, out = target;
      if (extension && (target == input || target == linked)) {
        in = out = folder.filePath(QStringLiteral("rec.") + c.args.last().section(u'.', 1));
        ASSERT_TRUE(QFile::copy(input, in));
      } else if (extension) {
        continue;  // a pipe or a device has no extension to choose a format by
      }
      QStringList args = c.args;
      args.replaceInStrings(QRegularExpression(QStringLiteral("^IN$")), in);
      args.replaceInStrings(QRegularExpression(QStringLiteral("^OUT.*$")), out);
      const QByteArray before = contents(in);
      EXPECT_EQ(run(args), c.status) << c.name << " onto " << target.toStdString() << ": "
                                     << errors.toStdString();
      EXPECT_TRUE(errors.contains("Unable to create file.")) << c.name << ": " << errors.toStdString();
      EXPECT_EQ(contents(in), before) << c.name;
      EXPECT_FALSE(QFileInfo(fifo).isFile()) << c.name;
      EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("sub.csv"))).isDir()) << c.name;
      if (extension) QFile::remove(in);
    }
  }
  // Exports onto a pipe or a device with the format's extension.
  for (const char *extension : {"snirf", "edf", "fit"}) {
    const QString pipe = folder.filePath(QStringLiteral("out.") + QLatin1String(extension));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_EQ(run({QStringLiteral("export"), input, pipe}), 1) << extension;
    EXPECT_FALSE(QFileInfo(pipe).isFile()) << extension;
  }
}

TEST_F(CliFileRoles, ReadingCommandsRefuseWhatIsNotARegularFile) {
  const QString out = folder.filePath(QStringLiteral("out.csv"));
  const WriteCase cases[] = {
      {"info", {"info", "IN"}, 3},
      {"stats", {"stats", "IN"}, 2},
      {"kinetics", {"kinetics", "IN", "--occlusion", "1,2"}, 2},
      {"convert", {"convert", "IN", out}, 3},
      {"export", {"export", "IN", folder.filePath(QStringLiteral("out.snirf"))}, 2},
      {"recover", {"recover", "IN", "--out", out}, 2},
      {"replay", {"replay", "IN", "--out", out}, 1},
  };
  for (const WriteCase &c : cases) {
    for (const QString &in : {fifo, folder.filePath(QStringLiteral("sub.csv"))}) {
      QStringList args = c.args;
      args.replaceInStrings(QRegularExpression(QStringLiteral("^IN$")), in);
      EXPECT_EQ(run(args), c.status) << c.name << " " << in.toStdString() << ": " << errors.toStdString();
      EXPECT_TRUE((errors + output).contains("not a regular file")) << c.name << ": " << errors.toStdString();
      EXPECT_FALSE(QFile::exists(out)) << c.name;
    }
  }
}
