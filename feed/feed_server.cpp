#include "feed/feed_server.h"

#include <QWebSocketCorsAuthenticator>
#include <QtEndian>
#include <algorithm>

#ifdef Q_OS_LINUX
#include <sys/socket.h>
#endif

namespace {

// A server's frame of one whole text message: FIN and the text opcode, then the payload's length
// in the shortest form (RFC 6455, 5.2); a server's frames are not masked.
void appendTextFrame(QByteArray &out, QByteArrayView payload) {
  const auto length = static_cast<quint64>(payload.size());
  char header[10] = {'\x81'};
  qsizetype headerSize = 2;
  if (length < 126) {
    header[1] = static_cast<char>(length);
  } else if (length <= 0xFFFF) {
    header[1] = 126;
    qToBigEndian(static_cast<quint16>(length), header + 2);
    headerSize = 4;
  } else {
    header[1] = 127;
    qToBigEndian(length, header + 2);
    headerSize = 10;
  }
  out.append(header, headerSize);
  out.append(payload);
}

// Writes the bytes now. On Linux, while nothing waits in the socket's own buffer, they go straight
// to the kernel: Qt's write would switch the socket's write notifier on and off again, and each
// switch costs the event loop a turn.
void writeNow(QTcpSocket &connection, QByteArrayView bytes) {
#ifdef Q_OS_LINUX
  if (connection.bytesToWrite() == 0) {
    const ssize_t sent = ::send(static_cast<int>(connection.socketDescriptor()), bytes.data(),
                                static_cast<size_t>(bytes.size()), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (sent > 0) bytes = bytes.sliced(sent);
    if (bytes.isEmpty()) return;
  }
#endif
  // The rest, or all on a failure, which Qt then reports as the socket's error.
  connection.write(bytes.data(), bytes.size());
  connection.flush();
}

}  // namespace

FeedServer::FeedServer(QObject *parent)
    : QObject(parent), upgrader(QStringLiteral("Kelvra"), QWebSocketServer::NonSecureMode) {
  clients.reserve(ClientMax);
  queued.reserve(BatchBytes);
  batchTimer.setSingleShot(true);
  batchTimer.setInterval(BatchMs);
  connect(&batchTimer, &QTimer::timeout, this, &FeedServer::flush);
  connect(&listener, &QTcpServer::newConnection, this, &FeedServer::handshake);
  connect(&upgrader, &QWebSocketServer::originAuthenticationRequired, this, &FeedServer::checkOrigin);
  connect(&upgrader, &QWebSocketServer::newConnection, this, &FeedServer::acceptPending);
}

FeedServer::~FeedServer() {
  close();
}

Outcome FeedServer::listen(quint16 port, const QStringList &allowedOrigins) {
  close();
  origins = allowedOrigins;
  if (listener.listen(QHostAddress::LocalHost, port)) return {};
  return Outcome::failure(
      tr("The live feed cannot listen on port %1: %2").arg(port).arg(listener.errorString()));
}

void FeedServer::close() {
  flush();
  const bool hadClients = !clients.isEmpty();
  for (const Client &client : std::as_const(clients)) {
    client.socket->disconnect(this);
    client.socket->close(QWebSocketProtocol::CloseCodeGoingAway);
    client.socket->deleteLater();
  }
  clients.clear();
  for (const QPointer<QTcpSocket> &connection : std::exchange(handshaking, {}))
    if (connection) connection->abort();
  listener.close();
  if (hadClients) emit clientsChanged(0);
}

void FeedServer::checkOrigin(QWebSocketCorsAuthenticator *authenticator) {
  const QString origin = authenticator->origin();
  const bool allowed = origin.isEmpty() || origins.contains(origin);
  authenticator->setAllowed(allowed);
  if (!allowed) emit noted(tr("a connection from the web page %1 was refused").arg(origin.left(100)));
}

void FeedServer::handshake() {
  while (QTcpSocket *connection = listener.nextPendingConnection()) {
    handshaking.removeAll(nullptr);
    handshaking.append(connection);
    upgrader.handleConnection(connection);
  }
}

void FeedServer::acceptPending() {
  while (QWebSocket *socket = upgrader.nextPendingConnection()) {
    const auto own = std::find_if(handshaking.begin(), handshaking.end(), [socket](const auto &connection) {
      return connection && connection->peerPort() == socket->peerPort();
    });
    if (own == handshaking.end() || clients.size() >= ClientMax) {
      socket->abort();
      socket->deleteLater();
      if (own != handshaking.end())
        emit noted(tr("a connection was refused: %1 clients are connected").arg(ClientMax));
      continue;
    }
    QTcpSocket *connection = *own;
    handshaking.erase(own);
    socket->setMaxAllowedIncomingFrameSize(IncomingLimit);
    socket->setMaxAllowedIncomingMessageSize(IncomingLimit);
    connect(socket, &QWebSocket::textMessageReceived, this,
            [this, socket](const QString &text) { emit textReceived(socket, text); });
    connect(socket, &QWebSocket::binaryMessageReceived, this,
            [this, socket] { emit binaryReceived(socket); });
    connect(socket, &QWebSocket::disconnected, this, [this, socket] {
      if (socket->closeCode() == QWebSocketProtocol::CloseCodeTooMuchData)
        emit noted(tr("a client sent more than 4 KiB at once and was disconnected"));
      forget(socket);
    });
    clients.append({socket, connection});
    emit clientConnected(socket);
    emit clientsChanged(clientCount());
  }
}

void FeedServer::forget(QWebSocket *client) {
  const auto known =
      std::find_if(clients.begin(), clients.end(), [client](const Client &c) { return c.socket == client; });
  if (known == clients.end()) return;
  clients.erase(known);
  client->disconnect(this);
  client->deleteLater();
  emit clientsChanged(clientCount());
}

void FeedServer::drop(QWebSocket *client, const QString &note) {
  client->abort();
  forget(client);
  emit noted(note);
}

bool FeedServer::keepsUp(QWebSocket &client) {
  if (client.bytesToWrite() <= PendingLimit) return true;
  drop(&client, tr("a client that did not keep up was dropped"));
  return false;
}

void FeedServer::send(QWebSocket &client, const QString &text) {
  if (keepsUp(client)) client.sendTextMessage(text);
}

void FeedServer::broadcastSoon(QByteArrayView text) {
  const qint64 sinceLast = lastQueued.isValid() ? lastQueued.elapsed() : 0;
  lastQueued.start();
  if (queued.isEmpty()) batchTimer.start();
  appendTextFrame(queued, text);
  // Samples come at a steady pace: when the next one, as far behind this one as this one is behind
  // the last, would come after the batch's timer, the batch goes now. That saves the timer's
  // wake-up, which sends the batch only when the samples stop.
  if (sinceLast >= batchTimer.remainingTime()) flush();
}

void FeedServer::flush() {
  batchTimer.stop();
  if (queued.isEmpty()) return;
  // Backwards, as a dropped client leaves the list.
  for (qsizetype i = clients.size() - 1; i >= 0; --i) {
    const Client client = clients[i];
    if (!keepsUp(*client.socket)) continue;
    writeNow(*client.connection, queued);
  }
  queued.resize(0);  // keeps its capacity for the next batch
}

void FeedServer::broadcast(const QString &text) {
  flush();
  for (qsizetype i = clients.size() - 1; i >= 0; --i) send(*clients[i].socket, text);
}
