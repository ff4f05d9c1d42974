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
