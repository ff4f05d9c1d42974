#include "feed/feed_server.h"

#include <QHostAddress>
#include <QWebSocket>
#include <QWebSocketCorsAuthenticator>
#include <utility>

FeedServer::FeedServer(QObject *parent)
    : QObject(parent), server(QStringLiteral("Kelvra"), QWebSocketServer::NonSecureMode) {
  clients.reserve(ClientMax);
  batchTimer.setSingleShot(true);
  batchTimer.setInterval(BatchMs);
  connect(&batchTimer, &QTimer::timeout, this, &FeedServer::flush);
  connect(&server, &QWebSocketServer::originAuthenticationRequired, this, &FeedServer::checkOrigin);
  connect(&server, &QWebSocketServer::newConnection, this, &FeedServer::acceptPending);
}

FeedServer::~FeedServer() {
  close();
}

Outcome FeedServer::listen(quint16 port, const QStringList &allowedOrigins) {
  close();
  origins = allowedOrigins;
  if (server.listen(QHostAddress::LocalHost, port)) return {};
  return Outcome::failure(
      tr("The live feed cannot listen on port %1: %2").arg(port).arg(server.errorString()));
}

void FeedServer::close() {
  flush();
  const bool hadClients = !clients.isEmpty();
  for (QWebSocket *client : std::as_const(clients)) {
    client->disconnect(this);
    client->close(QWebSocketProtocol::CloseCodeGoingAway);
    client->deleteLater();
  }
  clients.clear();
  server.close();
  if (hadClients) emit clientsChanged(0);
}

void FeedServer::checkOrigin(QWebSocketCorsAuthenticator *authenticator) {
  const QString origin = authenticator->origin();
  const bool allowed = origin.isEmpty() || origins.contains(origin);
  authenticator->setAllowed(allowed);
  if (!allowed) emit noted(tr("a connection from the web page %1 was refused").arg(origin.left(100)));
}

void FeedServer::acceptPending() {
  while (QWebSocket *client = server.nextPendingConnection()) {
    if (clients.size() >= ClientMax) {
      client->abort();
      client->deleteLater();
      emit noted(tr("a connection was refused: %1 clients are connected").arg(ClientMax));
      continue;
    }
    client->setMaxAllowedIncomingFrameSize(IncomingLimit);
    client->setMaxAllowedIncomingMessageSize(IncomingLimit);
    connect(client, &QWebSocket::textMessageReceived, this,
            [this, client](const QString &text) { emit textReceived(client, text); });
    connect(client, &QWebSocket::binaryMessageReceived, this,
            [this, client] { emit binaryReceived(client); });
    connect(client, &QWebSocket::disconnected, this, [this, client] {
      if (client->closeCode() == QWebSocketProtocol::CloseCodeTooMuchData)
        emit noted(tr("a client sent more than 4 KiB at once and was disconnected"));
      forget(client);
    });
    clients.append(client);
    emit clientConnected(client);
    emit clientsChanged(clientCount());
  }
}

void FeedServer::forget(QWebSocket *client) {
  if (!clients.removeOne(client)) return;
  client->disconnect(this);
  client->deleteLater();
  emit clientsChanged(clientCount());
}

void FeedServer::drop(QWebSocket *client, const QString &note) {
  client->abort();
  forget(client);
  emit noted(note);
}

void FeedServer::send(QWebSocket &client, const QString &text) {
  if (client.bytesToWrite() > PendingLimit) {
    drop(&client, tr("a client that did not keep up was dropped"));
    return;
  }
  client.sendTextMessage(text);
}

void FeedServer::broadcastSoon(const QString &text) {
  const qint64 sinceLast = lastQueued.isValid() ? lastQueued.elapsed() : 0;
  lastQueued.start();
  if (queued.isEmpty()) batchTimer.start();
  queued.append(text);
  // Samples come at a steady pace: when the next one, as far behind this one as this one is behind
  // the last, would come after the batch's timer, the batch goes now. That saves the timer's
  // wake-up, which sends the batch only when the samples stop.
  if (sinceLast >= batchTimer.remainingTime()) flush();
}

void FeedServer::flush() {
  batchTimer.stop();
  if (queued.isEmpty()) return;
  for (const QString &text : std::exchange(queued, {})) sendToAll(text);
  // Written now rather than on the event loop's next turn, which would be another wake-up.
  for (QWebSocket *client : std::as_const(clients)) client->flush();
}

void FeedServer::broadcast(const QString &text) {
  flush();
  sendToAll(text);
}

void FeedServer::sendToAll(const QString &text) {
  // Backwards, as a dropped client leaves the list.
  for (qsizetype i = clients.size() - 1; i >= 0; --i) send(*clients[i], text);
}
