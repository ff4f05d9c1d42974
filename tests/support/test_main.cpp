#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  // Tests find the sources and the built program through these, also when run by hand.
  if (qEnvironmentVariableIsEmpty("KELVRA_SOURCE_DIR")) qputenv("KELVRA_SOURCE_DIR", KELVRA_SOURCE_DIR);
  if (qEnvironmentVariableIsEmpty("KELVRA_BINARY_DIR")) qputenv("KELVRA_BINARY_DIR", KELVRA_BINARY_DIR);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
