#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char **argv) {
  // One offscreen screen large enough for the main window at the sizes the tests restore.
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (platform.isEmpty() || platform == "offscreen")
    qputenv("QT_QPA_PLATFORM",
            "offscreen:configfile=" KELVRA_SOURCE_DIR "/tests/support/offscreen_screen.json");
  // Tests find the sources and the built program through these, also when run by hand.
  if (qEnvironmentVariableIsEmpty("KELVRA_SOURCE_DIR")) qputenv("KELVRA_SOURCE_DIR", KELVRA_SOURCE_DIR);
  if (qEnvironmentVariableIsEmpty("KELVRA_BINARY_DIR")) qputenv("KELVRA_BINARY_DIR", KELVRA_BINARY_DIR);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
