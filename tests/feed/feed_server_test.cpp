#include "feed/feed_server.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>

namespace {

class FeedServerTest : public ::testing::Test {
 protected:
  void listen(const QStringList &origins = {}) { ASSERT_TRUE(server.listen(0, origins).ok()); }
  QUrl url() const { return QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(server.port())); }
  // Opens a client and runs the event loop until its handshake has ended, then until the server
  // has it too; false when the handshake failed.
  bool connectClient(QWebSocket &client) {
    const int before = server.clientCount();
    QEventLoop handshake;
    QObject::connect(&client, &QWebSocket::connected, &handshake, &QEventLoop::quit);
    QObject::connect(&client, &QWebSocket::disconnected, &handshake, &QEventLoop::quit);
    QTimer::singleShot(10000, &handshake, &QEventLoop::quit);  // only if the handshake never ends
    client.open(url());
    handshake.exec();
    if (client.state() != QAbstractSocket::ConnectedState) return false;
    waitForClients(before + 1);
    return server.clientCount() == before + 1;
  }
  void waitForClients(int count) {
    while (server.clientCount() != count && QSignalSpy(&server, &FeedServer::clientsChanged).wait(5000)) {
    }
  }

  FeedServer server;
};

}  // namespace

TEST_F(FeedServerTest, ListensOnTheLoopbackAddressOnly) {
  listen();
  EXPECT_TRUE(server.isListening());
  EXPECT_NE(server.port(), 0);
  EXPECT_EQ(server.address(), QHostAddress(QHostAddress::LocalHost));
}

// A browser sends the page's origin; a program sends none. Only listed origins get in, compared
// whole.
TEST_F(FeedServerTest, AHandshakeFromAWebPageIsRefusedUnlessItsOriginIsListed) {
  struct Case {
    const char *name;
    QString origin;
    QStringList allowed;
    bool accepted;
  };
  const Case cases[] = {
      {"a program", "", {}, true},
      {"a web page", "http://example.org", {}, false},
      {"a listed page", "http://localhost:3000", {"http://localhost:3000"}, true},
      {"a page that only starts like a listed one",
       "http://localhost:3000.example.org",
       {"http://localhost:3000"},
       false},
      {"a sandboxed page", "null", {"http://localhost:3000"}, false},
  };
  for (const Case &c : cases) {
    listen(c.allowed);
    QSignalSpy notes(&server, &FeedServer::noted);
    QWebSocket client(c.origin);
    EXPECT_EQ(connectClient(client), c.accepted) << c.name;
    EXPECT_EQ(server.clientCount(), c.accepted ? 1 : 0) << c.name;
    EXPECT_EQ(notes.size(), c.accepted ? 0 : 1) << c.name;
    server.close();
  }
}

// A message over 4 KiB ends that client's connection with "too much data"; others go on.
TEST_F(FeedServerTest, AnOversizedMessageDisconnectsOnlyItsClient) {
  listen();
  QSignalSpy received(&server, &FeedServer::textReceived);
  QSignalSpy notes(&server, &FeedServer::noted);
  QWebSocket polite, greedy;
  ASSERT_TRUE(connectClient(polite));
  ASSERT_TRUE(connectClient(greedy));
  ASSERT_EQ(server.clientCount(), 2);
  QSignalSpy closed(&greedy, &QWebSocket::disconnected);
  greedy.sendTextMessage(QString(int(FeedServer::IncomingLimit) + 1, u'x'));
  ASSERT_TRUE(closed.wait(5000));
  EXPECT_EQ(greedy.closeCode(), QWebSocketProtocol::CloseCodeTooMuchData);
  waitForClients(1);
  EXPECT_EQ(server.clientCount(), 1);
  EXPECT_TRUE(received.isEmpty());
  ASSERT_EQ(notes.size(), 1);

  polite.sendTextMessage(QString(int(FeedServer::IncomingLimit) - 100, u'y'));
  ASSERT_TRUE(received.wait(5000));
}

// A client that never reads is dropped once PendingLimit bytes wait for it; one that reads gets
// everything, and nothing waits for the dropped one.
TEST_F(FeedServerTest, AClientThatDoesNotReadIsDroppedAndTheOthersGetEverything) {
  listen();
  QWebSocket reader;
  int receivedCount = 0;
  QObject::connect(&reader, &QWebSocket::textMessageReceived, [&](const QString &) { ++receivedCount; });
  ASSERT_TRUE(connectClient(reader));

  // A raw connection that does the handshake, then reads no more: its kernel buffers fill, then
  // the server's.
  QTcpSocket stalled;
  stalled.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
  stalled.connectToHost(QHostAddress::LocalHost, server.port());
  ASSERT_TRUE(stalled.waitForConnected(5000));
  stalled.write(QStringLiteral("GET / HTTP/1.1\r\nHost: 127.0.0.1:%1\r\nUpgrade: websocket\r\nConnection: "
                               "Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                               "Sec-WebSocket-Version: 13\r\n\r\n")
                    .arg(server.port())
                    .toLatin1());
  waitForClients(2);
  ASSERT_EQ(server.clientCount(), 2);
  while (stalled.bytesAvailable() == 0 && QSignalSpy(&stalled, &QTcpSocket::readyRead).wait(5000)) {
  }
  ASSERT_GT(stalled.bytesAvailable(), 0) << "no handshake response";
  stalled.setReadBufferSize(1);
  stalled.readAll();

  QSignalSpy notes(&server, &FeedServer::noted);
  const QByteArray sample(250, 's');
  int sent = 0;
  constexpr int Limit = 400000;  // far more than any kernel buffers on the loopback
  while (notes.isEmpty() && sent < Limit) {
    // Samples in batches, each sent with the next status message.
    if (++sent % 8 == 0)
      server.broadcast(QStringLiteral("status"));
    else
      server.broadcastSoon(sample);
    QCoreApplication::processEvents();
  }
  ASSERT_EQ(notes.size(), 1) << sent << " messages sent";
  EXPECT_EQ(server.clientCount(), 1);
  while (receivedCount < sent && QSignalSpy(&reader, &QWebSocket::textMessageReceived).wait(5000)) {
  }
  EXPECT_EQ(receivedCount, sent);
}

// Samples wait for their batch; a message broadcast meanwhile goes after them, and closing the
// server sends what waits before the connection ends.
TEST_F(FeedServerTest, BatchedSamplesKeepTheirPlaceBeforeLaterMessages) {
  listen();
  QWebSocket reader;
  QStringList received;
  QObject::connect(&reader, &QWebSocket::textMessageReceived,
                   [&](const QString &text) { received.append(text); });
  ASSERT_TRUE(connectClient(reader));

  server.broadcastSoon("s1");
  server.broadcastSoon("s2");
  server.broadcast(QStringLiteral("status"));
  server.broadcastSoon("s3");
  while (received.size() < 4 && QSignalSpy(&reader, &QWebSocket::textMessageReceived).wait(5000)) {
  }
  EXPECT_EQ(received, QStringList({"s1", "s2", "status", "s3"}));

  server.broadcastSoon("s4");
  QSignalSpy closed(&reader, &QWebSocket::disconnected);
  server.close();
  while (closed.isEmpty() && closed.wait(5000)) {
  }
  EXPECT_EQ(received.value(4), QStringLiteral("s4"));
}

// Queued samples go out as frames of our own: each length takes the header's short, 16-bit or
// 64-bit form, and a client reads every one whole.
TEST_F(FeedServerTest, QueuedMessagesOfEveryLengthArriveWhole) {
  listen();
  QWebSocket reader;
  reader.setMaxAllowedIncomingMessageSize(1 << 20);
  QStringList received;
  QObject::connect(&reader, &QWebSocket::textMessageReceived,
                   [&](const QString &text) { received.append(text); });
  ASSERT_TRUE(connectClient(reader));

  QStringList sent;
  for (const int length : {0, 1, 125, 126, 300, 65535, 65536, 70000}) sent.append(QString(length, u'x'));
  sent.append(QStringLiteral("StO2 \u00b5M"));
  for (const QString &text : sent) server.broadcastSoon(text.toUtf8());
  server.broadcast(QStringLiteral("end"));
  sent.append(QStringLiteral("end"));
  while (received.size() < sent.size() && QSignalSpy(&reader, &QWebSocket::textMessageReceived).wait(5000)) {
  }
  EXPECT_EQ(received, sent);
}
