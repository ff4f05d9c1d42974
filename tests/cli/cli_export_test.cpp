/*
 * Exports a small CSV recording and checks the exit status together with what is left on disk. One
 * test goes through wrong arguments, bad inputs and an output that can't be created; the other
 * checks that the extension selects the format, by the first bytes written. Both remove the output
 * before each run, so a file from an earlier case can't pass for a new one.
 */
#include "tests/cli/cli_files_fixture.h"
#include "tests/files/csv/csv_fixtures.h"

using CliExport = CliFilesTest;

TEST_F(CliExport, ExitStatusSaysWhatFailed) {
  const QString good = file(QStringLiteral("in.csv"), csv_fixtures::OneChannelFile);
  const QString bad = file(QStringLiteral("bad.csv"), "garbage\r\n");
  const QString out = folder.filePath(QStringLiteral("out.snirf"));
  struct Case {
    QStringList args;
    int status;
    bool written;
  };
  // A missing input exits with 2, just as a malformed one does; wrong arguments and an output that
  // can't be created both exit with 1.
  const Case cases[] = {
      {{}, 1, false},
      {{good}, 1, false},
      {{good, out, QStringLiteral("extra")}, 1, false},
      {{good, out, QStringLiteral("--subject")}, 1, false},
      {{bad, out}, 2, false},
      {{folder.filePath(QStringLiteral("missing.csv")), out}, 2, false},
      {{good, folder.filePath(QStringLiteral("no/such/folder.snirf"))}, 1, false},
      {{good, out}, 0, true},
      {{good, out, QStringLiteral("--subject"), QStringLiteral("P07")}, 0, true},
  };
  for (const Case &c : cases) {
    QFile::remove(out);
    EXPECT_EQ(run(QStringList{QStringLiteral("export")} + c.args), c.status)
        << c.args.join(' ').toStdString();
    EXPECT_EQ(QFile::exists(out), c.written) << c.args.join(' ').toStdString();
  }
}

// The output's extension names the format; --channel chooses FIT's sensor among those recorded.
TEST_F(CliExport, FormatFollowsTheOutputsExtension) {
  const QString good = file(QStringLiteral("in.csv"), csv_fixtures::OneChannelFile);
  struct Case {
    const char *out;
    QStringList options;
    int status;
    QByteArray head;  // the file's first bytes; empty when nothing is written
  };
  // The extension is matched without regard to case. The BDF literal is split because "B" is a hex
  // digit and would be read as part of the \xff escape.
  const Case cases[] = {
      {"out.edf", {}, 0, QByteArray("0       ")},
      {"OUT.EDF", {}, 0, QByteArray("0       ")},
      {"out.bdf",
       {},
       0,
       QByteArray("\xff"
                  "BIOSEMI")},
      {"out.fit", {}, 0, QByteArray("\x0e\x20")},
      {"out.fit", {QStringLiteral("--channel"), QStringLiteral("1")}, 0, QByteArray("\x0e\x20")},
      {"out.fit", {QStringLiteral("--channel"), QStringLiteral("2")}, 1, {}},  // one sensor only
      {"out.fit", {QStringLiteral("--channel"), QStringLiteral("3")}, 1, {}},
      {"out.txt", {}, 1, {}},
      {"out", {}, 1, {}},
  };
  for (const Case &c : cases) {
    const QString out = folder.filePath(QString::fromLatin1(c.out));
    QFile::remove(out);
    EXPECT_EQ(run(QStringList{QStringLiteral("export"), good, out} + c.options), c.status) << c.out;
    QFile written(out);
    // Where no file is expected, open() fails and the empty array equals the empty head.
    EXPECT_EQ(written.open(QIODevice::ReadOnly) ? written.read(c.head.size()) : QByteArray(), c.head)
        << c.out;
  }
}
