#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

#include "data/outcome.h"

class QWebSocketCorsAuthenticator;

// The live feed's WebSocket server: it listens on 127.0.0.1 only and keeps its clients. A
// handshake that carries an Origin header (a web page in a browser) is refused unless that origin
// is allowed; programs send none. Incoming messages are bounded, and a client that does not take
// what is sent to it is dropped rather than buffered for without end, so no client can slow the
// measurement.
class FeedServer : public QObject {
  Q_OBJECT
 public:
  // Bytes that may wait on one client's socket: about half a minute of two sensors at 20 Hz.
  static constexpr qint64 PendingLimit = 256 * 1024;
  // Largest message or frame a client may send.
  static constexpr quint64 IncomingLimit = 4096;
  static constexpr int ClientMax = 16;

  explicit FeedServer(QObject *parent = nullptr);
  ~FeedServer() override;

  // Listens on 127.0.0.1:port, or on a free port the system chooses when `port` is 0.
  Outcome listen(quint16 port, const QStringList &allowedOrigins);
  // Closes every connection and stops listening.
  void close();
  bool isListening() const { return listener.isListening(); }
  quint16 port() const { return listener.serverPort(); }
  QHostAddress address() const { return listener.serverAddress(); }
  int clientCount() const { return static_cast<int>(clients.size()); }

  // The same text to every client; one that has more than PendingLimit bytes waiting is dropped
  // instead.
  void broadcast(const QString &text);
  void send(QWebSocket &client, const QString &text);
  // A sample's text (UTF-8), broadcast with the others of at most BatchMs: each message goes as
  // its own frame, but the frames of a batch go to a client in one write, about once a second
  // instead of once per sample (a write to a socket wakes the client, which costs the kernel far
  // more than the frames it carries). Anything broadcast goes after what is queued.
  void broadcastSoon(QByteArrayView text);
  static constexpr int BatchMs = 1000;

 signals:
  void clientsChanged(int count);
  void clientConnected(QWebSocket *client);
  void textReceived(QWebSocket *client, const QString &text);
  void binaryReceived(QWebSocket *client);
  // Something the operator should know of, already in their language.
  void noted(const QString &note);

 private:
  // Room for a batch of two sensors' samples at 20 Hz, kept from batch to batch.
  static constexpr qsizetype BatchBytes = 16 * 1024;

  struct Client {
    QWebSocket *socket;
    QTcpSocket *connection;  // the socket's own, which the queued frames are written to
  };

  void checkOrigin(QWebSocketCorsAuthenticator *authenticator);
  void handshake();
  void acceptPending();
  void forget(QWebSocket *client);
  // Drops a client without waiting for anything it still has to send or receive.
  void drop(QWebSocket *client, const QString &note);
  bool keepsUp(QWebSocket &client);
  void flush();

  QTcpServer listener;
  QWebSocketServer upgrader;
  QList<QPointer<QTcpSocket>> handshaking;
  QList<Client> clients;
  QStringList origins;
  QByteArray queued;  // the frames of the samples that wait for their batch
  QTimer batchTimer;  // started by the oldest queued sample
  QElapsedTimer lastQueued;
};
