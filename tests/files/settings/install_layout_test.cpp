/*
 * Checks the folders derived from the path of the executable: where recordings go by default and
 * where the help is looked for. The expected results are fixed strings, so the example paths need
 * not exist on the machine running the tests.
 */
#include <gtest/gtest.h>

#include "files/settings/install_layout.h"

TEST(InstallLayout, InstalledProgramsKeepDataInTheDocumentsFolder) {
  struct Case {
    const char *executable;
    bool installed;
    const char *dataFolder;
  };
  const Case cases[] = {
      {"/usr/bin/kelvra", true, "/home/u/Documents/Kelvra"},
      {"/usr/local/bin/kelvra", true, "/home/u/Documents/Kelvra"},
      {"/opt/kelvra/bin/kelvra", true, "/home/u/Documents/Kelvra"},
      {"/home/u/src/kelvra/build/kelvra", false, "/work/Data"},
      {"/usr/../home/u/kelvra", false, "/work/Data"},  // a path that only seems to be under /usr
      {"/usrx/bin/kelvra", false, "/work/Data"},
  };
  // Both answers must agree for each path. "/usr/../home/u/kelvra" starts with /usr as text but
  // leads to /home/u, so it counts as not installed and its data goes to /work/Data.
  for (const Case &c : cases) {
    const QString exe = QString::fromUtf8(c.executable);
    EXPECT_EQ(install_layout::isInstalledProgram(exe), c.installed) << c.executable;
    EXPECT_EQ(install_layout::defaultDataFolder(exe, "/work", "/home/u/Documents"),
              QString::fromUtf8(c.dataFolder))
        << c.executable;
  }
  // Without a documents folder (no home), the working directory still takes the data.
  EXPECT_EQ(install_layout::defaultDataFolder("/usr/bin/kelvra", "/work", ""), "/work/Data");
}

TEST(InstallLayout, HelpIsLookedForBesideTheProgramThenInThePackagesDocumentation) {
  // The second folder is ../share/doc/kelvra seen from the program's own folder, so /usr/bin leads
  // to /usr/share/doc/kelvra.
  EXPECT_EQ(install_layout::helpDocumentFolders("/usr/bin/kelvra"),
            QStringList({"/usr/bin", "/usr/share/doc/kelvra"}));
  EXPECT_EQ(install_layout::helpDocumentFolders("/home/u/build/kelvra"),
            QStringList({"/home/u/build", "/home/u/share/doc/kelvra"}));
}
