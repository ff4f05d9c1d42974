#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QProcess>

#include "app/app_context.h"
#include "app/print_layout.h"
#include "app/tform1.h"
#include "support/scripted_operator.h"
#include "support/working_folder.h"

TEST(PrintLayout, FitsThePictureInto80PercentOfThePage) {
  EXPECT_EQ(printRect({1008, 541}, {4800, 6600}), QRect(480, 660, 3840, 2060));
  EXPECT_EQ(printRect({500, 1000}, {4800, 6600}), QRect(480, 660, 2640, 5280));
}

TEST(Help, MissingDocumentIsReported) {
  WorkingFolder folder;
  AppContext context;
  ScriptedOperator op;
  context.Op = &op;
  {
    TForm1 form(context);
    QString opened;
    form.openDocument = [&](const QString &path) {
      opened = path;
      return false;
    };
    form.H2->trigger();
    EXPECT_TRUE(opened.endsWith("Kelvra_win_en.pdf"));
    EXPECT_EQ(op.errors, QStringList{"Help file not found."});
    EXPECT_EQ(op.beeps, 1);

    op.errors.clear();
    form.openDocument = [](const QString &) { return true; };
    form.H2->trigger();
    EXPECT_TRUE(op.errors.isEmpty());
  }
}

TEST(Help, TheBuildPutsTheManualsBesideTheProgram) {
  for (const QString language : {"en", "ja"}) {
    const QString pdf =
        QDir(qEnvironmentVariable("KELVRA_BINARY_DIR")).filePath("Kelvra_win_" + language + ".pdf");
    ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
    QProcess info;
    info.start("pdfinfo", {pdf});
    ASSERT_TRUE(info.waitForFinished(10000));
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    const qsizetype at = out.indexOf("Pages:");
    ASSERT_GE(at, 0) << out.toStdString();
    EXPECT_GE(out.mid(at + 6).trimmed().section('\n', 0, 0).toInt(), 3) << pdf.toStdString();
    // The title is the manual's own heading, in its language.
    EXPECT_TRUE(out.contains(language == "ja" ? "Kelvra 計測プログラム" : "Kelvra Measurement Program"))
        << out.toStdString();
  }
}
