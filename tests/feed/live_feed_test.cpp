// The live feed over a real measurement control and fake sensors, followed by a real WebSocket
// client in the same process.
#include "feed/live_feed.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QWebSocket>

#include "control/control_fixture.h"

namespace {

struct LiveFeedTest : Control {
  LiveFeed feed{program};
  QWebSocket client;
  QList<QJsonObject> received;

  void SetUp() override {
    Control::SetUp();
    ASSERT_TRUE(feed.start(0, {}).ok());
    QObject::connect(&client, &QWebSocket::textMessageReceived, [this](const QString &text) {
      received << QJsonDocument::fromJson(text.toUtf8()).object();
    });
    client.open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(feed.port())));
    ASSERT_TRUE(receiveUntil(1));
  }
  // Runs the event loop until `count` messages have come.
  bool receiveUntil(qsizetype count) {
    while (received.size() < count)
      if (!QSignalSpy(&client, &QWebSocket::textMessageReceived).wait(5000)) return false;
    return true;
  }
  void sample(uint8_t seq) { notify(sensorA, packet_bytes::framed(packet_bytes::sampleBody(seq))); }
  static QJsonObject status(const char *state) {
    return {{"type", "status"}, {"state", QLatin1StringView(state)}};
  }
};

}  // namespace

TEST_F(LiveFeedTest, FollowsAMeasurementFromStartToEndWithItsLostPacketsAndAClientsMark) {
  EXPECT_EQ(received[0], QJsonObject({{"type", "status"}, {"state", "connected"}, {"measuring", false}}));
  EXPECT_EQ(feed.statusText(), QStringLiteral("Live feed: ws://127.0.0.1:%1, 1 client").arg(feed.port()));

  measure(3);
  sample(4);  // the packet of seq 3 was lost: a repeat of the last one fills its row
  client.sendTextMessage(R"({"type":"event","label":"cue\none"})");
  ASSERT_TRUE(receiveUntil(8));
  sample(5);
  control.endMeasurement();
  ASSERT_TRUE(receiveUntil(10));

  QJsonObject started = status("started");
  started["channels"] = 1;
  started["interval"] = 0.05;
  EXPECT_EQ(received[1], started);
  for (int i = 0; i < 5; ++i) {
    const QJsonObject s = received[2 + i];
    EXPECT_EQ(s["type"], "sample");
    EXPECT_EQ(s["channel"], 1);
    EXPECT_EQ(s["index"], i);
    EXPECT_DOUBLE_EQ(s["time"].toDouble(), i * 0.05);
    EXPECT_EQ(s["lost"].toBool(), i == 3) << i;
  }
  EXPECT_EQ(received[2 + 3]["StO2"], received[2 + 2]["StO2"]);
  const QJsonObject mark{{"type", "mark"}, {"source", "operator"}, {"index", 5}, {"label", "cue one"}};
  EXPECT_EQ(received[7], mark);
  EXPECT_EQ(store.eventList(OperatorEvents)[0], 5);
  EXPECT_EQ(received[8]["index"], 5);
  QJsonObject ended = status("ended");
  ended["samples"] = QJsonArray{6};
  EXPECT_EQ(received.last(), ended);
}

// Without a running measurement there is nothing to mark; what is no request is ignored. Each
// time the client is told why, the operator sees a note, and the feed goes on.
TEST_F(LiveFeedTest, WhatCannotBeDoneIsAnsweredAndNoted) {
  struct Case {
    const char *name;
    QString text;
    const char *reason;
  };
  const Case cases[] = {
      {"a mark before any measurement", R"({"type":"event","label":"x"})", "no measurement is recording"},
      {"not JSON", "mark!", "not JSON"},
      {"another request", R"({"type":"end"})", "not an event"},
  };
  QSignalSpy notes(&feed, &LiveFeed::noted);
  for (const Case &c : cases) {
    const qsizetype before = received.size();
    client.sendTextMessage(c.text);
    ASSERT_TRUE(receiveUntil(before + 1)) << c.name;
    QJsonObject ignored = status("ignored");
    ignored["reason"] = QLatin1StringView(c.reason);
    EXPECT_EQ(received.last(), ignored) << c.name;
  }
  client.sendBinaryMessage("mark");
  ASSERT_TRUE(receiveUntil(received.size() + 1));
  EXPECT_EQ(received.last()["reason"], "a binary message");
  EXPECT_EQ(notes.size(), 4);
  for (const QList<QVariant> &note : notes) EXPECT_TRUE(note[0].toString().startsWith("Live feed: "));
  EXPECT_EQ(store.eventList(OperatorEvents)[0], -1);
  EXPECT_EQ(feed.clientCount(), 1);
}
