/*
 * Runs `kelvra-cli render` on generated measurement files and judges the PNG it leaves behind. The
 * CSV text is built in memory, written to the temporary folder and drawn by the program, and the
 * image is loaded back to compare its size and single pixels. Refused runs are judged by their
 * exit status and by no image having appeared.
 */
#include <QImage>

#include "cli_files_fixture.h"

namespace {

// A one-channel file with sensor columns: `samples` at 50 ms, StO2 60 %, OXHb 0.1 mM.
QByteArray record(int samples = 1000) {
  QByteArray text =
      "S/N,Rk730-1234,RATE,50,TH, 3.0,RANGE,2,250\r\n"
      "START 2026/12/15 09:00:00\r\n"
      "END   2026/12/15 09:00:50\r\n"
      ",,CH1\r\n"
      "TIME,SEQ,BATT[V],EVENT,ERROR,OXHb[mM],DXHb[mM],TOHb[mM],Sto2[%],AccX[G],AccY[G],AccZ[G],GyrX[deg/s],"
      "GyrY[deg/s],GyrZ[deg/s]\r\n";
  // At 50 ms there are 20 rows to a second and 1200 to a minute: k = 1231 gives 00:01:01. Rows of
  // the same second differ in SEQ only, and EVENT and ERROR stay empty.
  for (int k = 0; k < samples; ++k)
    text += QString::asprintf(
                "00:%02d:%02d,%d,3.0,,, 0.1000, 0.0400, 0.1400, 60.00,  0.000,  0.000,  0.000,    0.0,"
                "    0.0,    0.0\r\n",
                k / 1200, k / 20 % 60, k)
                .toLatin1();
  return text;
}

}  // namespace

class CliRender : public CliFilesTest {};

TEST_F(CliRender, DrawsTheRecordIntoAnImageOfTheGivenSize) {
  const QString csv = file("rec.csv", record());
  const QString png = folder.filePath("chart.png");
  ASSERT_EQ(run({"render", csv, "--out", png, "--size", "840x400", "--first", "100"}), 0);
  const QImage image(png);
  ASSERT_EQ(image.size(), QSize(840, 400));
  // Frame: top line dark grey at y = 20; StO2 60 % in fuchsia at y = 380 - 0.6 * 360 = 164.
  EXPECT_EQ(image.pixel(121, 20), qRgb(64, 64, 64));
  bool fuchsia = false;
  // One match in rows 162 to 166 is enough, which leaves two pixels either side of 164 for
  // rounding and line width.
  for (int y = 162; y <= 166; ++y) fuchsia = fuchsia || image.pixel(121, y) == qRgb(255, 0, 255);
  EXPECT_TRUE(fuchsia);
}

TEST_F(CliRender, OverviewAndDefaultSize) {
  const QString csv = file("rec.csv", record());
  const QString png = folder.filePath("overview.png");
  ASSERT_EQ(run({"render", csv, "--out", png, "--overview", "--sensor", "1", "--avg", "5"}), 0);
  // A file that cannot be loaded gives a null image of size 0x0, so this also shows that the PNG
  // was written.
  EXPECT_EQ(QImage(png).size(), QSize(1280, 560));
}

TEST_F(CliRender, RefusesBadOptionsAndMissingFiles) {
  const QString csv = file("rec.csv", record());
  const QString png = folder.filePath("x.png");
  EXPECT_EQ(run({"render", csv, "--out", png, "--avg", "6"}), 2);
  EXPECT_EQ(run({"render", csv, "--out", png, "--channel", "3"}), 2);
  EXPECT_EQ(run({"render", csv, "--out", png, "--size", "0x10"}), 2);
  EXPECT_EQ(run({"render", csv}), 2);
  EXPECT_EQ(run({"render", folder.filePath("none.csv"), "--out", png}), 2);
  // A file that exists but does not parse gives 1; bad options and an absent input give 2.
  EXPECT_EQ(run({"render", file("bad.csv", "S/N,XX\r\n"), "--out", png}), 1);
  EXPECT_FALSE(QFile::exists(png));
}

// 1232 samples are 61.6 s; the overview spans whole seconds, so its last samples map past the plot.
TEST_F(CliRender, OverviewDrawsNothingRightOfThePlotAtAnySize) {
  const QString csv = file("rec.csv", record(1232));
  for (const QSize size :
       {QSize(900, 600), QSize(1024, 600), QSize(1111, 700), QSize(1600, 900), QSize(1920, 1080)}) {
    const QString png = folder.filePath("overview.png");
    ASSERT_EQ(run({"render", csv, "--out", png, "--overview", "--size",
                   QStringLiteral("%1x%2").arg(size.width()).arg(size.height())}),
              0);
    const QImage image(png);
    ASSERT_EQ(image.size(), size);
    // At a width of 900 the border is x = 880, and columns 881 to 899 must stay white.
    const int right = size.width() - 20;  // the plot's right border
    int drawn = 0;
    for (int y = 0; y < size.height(); ++y)
      for (int x = right + 1; x < size.width(); ++x) drawn += image.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_EQ(drawn, 0) << size.width() << "x" << size.height();
  }
}
