// Settings > Live feed… and the feed's part of the status line, in the real main window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTcpServer>
#include <QTimer>
#include <QWebSocket>

#include "dialogs/live_feed_dialog.h"
#include "files/settings/settings_file.h"
#include "support/main_window_fixture.h"
#include "support/named_widget.h"

namespace {

class LiveFeedWindow : public MainWindowFixture {
 protected:
  void SetUp() override { context.iniFileName = workDir.filePath("kelvra.ini"); }
  // A port nothing listens on now.
  static int freePort() {
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
  }
  QLabel &statusLabel() { return widget<QLabel>(*window, "liveFeedLabel"); }
  // Chooses in the dialog that Settings > Live feed… opens, then presses OK.
  void choose(bool enabled, int port) {
    QTimer::singleShot(0, [=] {
      auto *dialog = qobject_cast<LiveFeedDialog *>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      widget<QCheckBox>(*dialog, "enabledBox").setChecked(enabled);
      widget<QSpinBox>(*dialog, "portBox").setValue(port);
      dialog->accept();
    });
    widget<QAction>(*window, "liveFeedAction").trigger();
  }
};

}  // namespace

TEST_F(LiveFeedWindow, IsOffUntilSwitchedOnAndThenShowsItsAddressAndClients) {
  makeWindow();
  window->show();
  EXPECT_TRUE(statusLabel().isHidden());

  const int port = freePort();
  ASSERT_NE(port, 0);
  choose(true, port);
  const QString address = QStringLiteral("ws://127.0.0.1:%1").arg(port);
  EXPECT_EQ(statusLabel().text(), "Live feed: " + address + ", 0 clients");
  EXPECT_TRUE(statusLabel().isVisible());

  QWebSocket client;
  client.open(QUrl(address));
  while (!statusLabel().text().endsWith("1 client") &&
         QSignalSpy(&client, &QWebSocket::textMessageReceived).wait(5000)) {
  }
  EXPECT_EQ(statusLabel().text(), "Live feed: " + address + ", 1 client");

  const LiveFeedSettings kept = settings_file::loadLiveFeedSettings(context.iniFileName);
  EXPECT_TRUE(kept.enabled);
  EXPECT_EQ(kept.port, port);

  // The next start takes the choice from the settings file.
  client.close();
  makeWindow();
  window->show();
  EXPECT_EQ(statusLabel().text(), "Live feed: " + address + ", 0 clients");

  choose(false, port);
  EXPECT_TRUE(statusLabel().isHidden());
  EXPECT_FALSE(settings_file::loadLiveFeedSettings(context.iniFileName).enabled);
}
