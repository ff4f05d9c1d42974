#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "data/outcome.h"
#include "data/record_sink.h"
#include "feed/feed_request.h"
#include "feed/feed_server.h"
#include "feed/sample_message.h"

class Program;
class QWebSocket;

// The live feed of a program's real-time measurements to other programs, over WebSocket on
// 127.0.0.1 (the contract is in the manual). Every record the recording stores goes out as one
// sample message, the measurement's start and end and each lost or restored link as a status, and
// every mark as a mark; a client's {"type": "event"} places an operator mark as the Event button
// does. Off until started; the window and `kelvra-cli record --feed` start it.
class LiveFeed : public QObject, private RecordSink {
  Q_OBJECT
 public:
  explicit LiveFeed(Program &program, QObject *parent = nullptr);
  ~LiveFeed() override;

  // Listens on 127.0.0.1:port (0: any free port); web pages of `allowedOrigins` may connect.
  Outcome start(quint16 port, const QStringList &allowedOrigins);
  void stop();
  bool isRunning() const { return server.isListening(); }
  quint16 port() const { return server.port(); }
  int clientCount() const { return server.clientCount(); }
  // "Live feed: ws://127.0.0.1:8730, 1 client"; empty while off.
  QString statusText() const;

 signals:
  // The status text changed: started, stopped, a client came or went.
  void statusChanged(const QString &text);
  // Something a client did that the operator should know of ("Live feed: …").
  void noted(const QString &note);

 private:
  void recordStored(int ch, RecordKind kind, const Sample &record) override;
  void eventAdded(int list, int value) override;
  // Tells the clients when a real-time measurement has started or ended.
  void followActivity();
  // Tells the clients when a link was lost or came back.
  void followLinks();
  void welcome(QWebSocket *client);
  void answer(QWebSocket *client, const QString &text);
  void ignore(QWebSocket &client, FeedProblem problem);

  Program &program;
  FeedServer server;
  SampleMessage message;
  bool measuring = false;
  bool linkLost[2] = {false, false};
  // The label of the mark a client is placing, while it is placed.
  const QString *markLabel = nullptr;
};
