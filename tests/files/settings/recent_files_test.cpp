/*
 * Checks the recent files list first as a plain list operation, then as it is kept in the ini
 * file. withFile returns the reordered list, while loadRecentFiles and saveRecentFiles carry such
 * a list to and from numbered keys.
 */
#include "files/settings/recent_files.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

TEST(RecentFiles, TheFileGoesFirstOnceAndTheListKeepsFive) {
  const struct {
    QStringList list;
    QString path;
    QStringList expected;
  } cases[] = {
      {{}, "a", {"a"}},
      {{"a", "b"}, "c", {"c", "a", "b"}},
      {{"a", "b", "c"}, "b", {"b", "a", "c"}},
      {{"a", "b", "c", "d", "e"}, "f", {"f", "a", "b", "c", "d"}},
      {{"a", "b", "c", "d", "e"}, "e", {"e", "a", "b", "c", "d"}},
  };
  // A sixth name pushes out the last, so "f" drops "e"; naming "e" again only moves it to the
  // front and drops nothing.
  for (const auto &c : cases)
    EXPECT_EQ(recent_files::withFile(c.list, c.path), c.expected) << c.path.toStdString();
}

// The list lives beside the other sections, which it leaves as they are; emptied keys stay empty.
TEST(RecentFiles, KeptInTheirOwnSectionOfTheSettingsFile) {
  QTemporaryDir folder;
  const QString ini = folder.filePath(QStringLiteral("kelvra.ini"));
  {
    // The inner block destroys the QFile, which flushes and closes it before the list is loaded.
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "[Settings]\r\nAverage=3\r\n[RecentFiles]\r\nFile1=/d/x.csv\r\nFile2=/d/x.csv\r\nFile4=/d/y.csv\r\n");
  }
  // The repeated x.csv is listed once, and the missing File3 does not end the list before File4.
  EXPECT_EQ(settings_file::loadRecentFiles(ini), QStringList({"/d/x.csv", "/d/y.csv"}));
  ASSERT_TRUE(settings_file::saveRecentFiles(ini, {"/d/y.csv"}).ok());
  EXPECT_EQ(settings_file::loadRecentFiles(ini), QStringList({"/d/y.csv"}));
  QFile file(ini);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  EXPECT_TRUE(text.contains("Average=3")) << text.constData();
  EXPECT_TRUE(text.contains("File1=/d/y.csv")) << text.constData();
  EXPECT_FALSE(text.contains("x.csv")) << text.constData();
}
