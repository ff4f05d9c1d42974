/*
 * Turns the course of a real-time measurement into JSON text for the feed's WebSocket clients.
 * Records and marks arrive through the recording's sink pointer, which start() sets and stop()
 * clears, while link states are polled on the supervision timer. `measuring` remembers whether a
 * measurement was running when last looked at, and followActivity() announces the difference.
 * Requests travel the other way through answer() and end either in a mark or in an "ignored"
 * status to the client that asked.
 */
#include "feed/live_feed.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWebSocket>

#include "control/measurement_session.h"
#include "control/program.h"

namespace {

QString compact(const QJsonObject &object) {
  return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QJsonObject status(const char *state) {
  return {{QStringLiteral("type"), QStringLiteral("status")},
          {QStringLiteral("state"), QLatin1StringView(state)}};
}

}  // namespace

LiveFeed::LiveFeed(Program &program, QObject *parent) : QObject(parent), program(program) {
  MeasurementSession &session = program.session();
  connect(&session.screen, &MeasurementScreenState::changed, this, &LiveFeed::followActivity);
  connect(&session.control.supervision(), &QTimer::timeout, this, [this] {
    // The activity goes first: a new measurement resets linkLost there, so a link that is already
    // down is reported after the "started" status and not before it.
    followActivity();
    followLinks();
  });
  connect(&server, &FeedServer::clientConnected, this, &LiveFeed::welcome);
  connect(&server, &FeedServer::clientsChanged, this, [this] { emit statusChanged(statusText()); });
  connect(&server, &FeedServer::noted, this,
          [this](const QString &note) { emit noted(tr("Live feed: %1").arg(note)); });
  connect(&server, &FeedServer::binaryReceived, this,
          [this](QWebSocket *client) { ignore(*client, FeedProblem::Binary); });
  connect(&server, &FeedServer::textReceived, this, &LiveFeed::answer);
}

LiveFeed::~LiveFeed() {
  stop();
}

Outcome LiveFeed::start(quint16 port, const QStringList &allowedOrigins) {
  const Outcome listening = server.listen(port, allowedOrigins);
  if (listening.ok()) {
    // Taken over without a broadcast. A client that connects to a measurement already under way
    // learns of it from welcome().
    measuring = program.activity().now() == Activity::RealTime;
    program.store().liveSink = this;
  }
  emit statusChanged(statusText());
  return listening;
}

void LiveFeed::stop() {
  Recording &store = program.store();
  // Clears the pointer only if it is still this feed's own, and does so before the early return,
  // so the destructor leaves the store no pointer to a dead object.
  if (store.liveSink == this) store.liveSink = nullptr;
  if (!server.isListening()) return;
  server.close();
  emit statusChanged(statusText());
}

QString LiveFeed::statusText() const {
  if (!server.isListening()) return {};
  const int clients = server.clientCount();
  if (clients == 1) return tr("Live feed: ws://127.0.0.1:%1, 1 client").arg(server.port());
  return tr("Live feed: ws://127.0.0.1:%1, %2 clients").arg(server.port()).arg(clients);
}

void LiveFeed::recordStored(int ch, RecordKind kind, const Sample &record) {
  // Looked at before the record is sent, so the "started" status precedes the first sample even
  // when this call is the first to notice the measurement. It also precedes the client check,
  // which keeps `measuring` current while nobody is connected.
  followActivity();
  if (!measuring || server.clientCount() == 0) return;
  server.broadcastSoon(message.write(ch, kind, record, program.settings().interval()));
}

// `list` is OperatorEvents or a sensor's channel counted from 1, so it goes out without the + 1
// that a record's channel needs.
void LiveFeed::eventAdded(int list, int value) {
  if (!measuring) return;
  QJsonObject mark{{QStringLiteral("type"), QStringLiteral("mark")}, {QStringLiteral("index"), value}};
  if (list == OperatorEvents) {
    mark[QStringLiteral("source")] = QStringLiteral("operator");
    if (markLabel) mark[QStringLiteral("label")] = *markLabel;
  } else {
    mark[QStringLiteral("source")] = QStringLiteral("sensor");
    mark[QStringLiteral("channel")] = list;
  }
  server.broadcast(compact(mark));
}

void LiveFeed::followActivity() {
  const bool now = program.activity().now() == Activity::RealTime;
  if (now == measuring) return;
  measuring = now;
  const Recording &store = program.store();
  if (measuring) {
    // Links are taken as up at the start, so one that is down by then counts as a change in
    // followLinks().
    linkLost[0] = linkLost[1] = false;
    QJsonObject started = status("started");
    started[QStringLiteral("channels")] = store.channelCount;
    // The setting is in milliseconds and the message in seconds: 50 goes out as 0.05.
    started[QStringLiteral("interval")] = program.settings().interval() / 1000.0;
    server.broadcast(compact(started));
  } else {
    QJsonObject ended = status("ended");
    QJsonArray samples;
    for (int ch = 0; ch < store.channelCount; ++ch) samples.append(store.count(ch));
    ended[QStringLiteral("samples")] = samples;
    server.broadcast(compact(ended));
  }
}

void LiveFeed::followLinks() {
  if (!measuring) return;
  const Recording &store = program.store();
  // linkLost has two entries, so the loop must not follow a larger channelCount.
  for (int ch = 0; ch < std::min(store.channelCount, 2); ++ch) {
    if (store.commLost[ch] == linkLost[ch]) continue;
    linkLost[ch] = store.commLost[ch];
    QJsonObject link = status(linkLost[ch] ? "link lost" : "link back");
    link[QStringLiteral("channel")] = ch + 1;
    server.broadcast(compact(link));
  }
}

// A new client learns whether a measurement is running; samples follow from the next one on.
void LiveFeed::welcome(QWebSocket *client) {
  QJsonObject hello = status("connected");
  hello[QStringLiteral("measuring")] = measuring;
  if (measuring) {
    hello[QStringLiteral("channels")] = program.store().channelCount;
    hello[QStringLiteral("interval")] = program.settings().interval() / 1000.0;
  }
  server.send(*client, compact(hello));
}

void LiveFeed::answer(QWebSocket *client, const QString &request) {
  const FeedRequest parsed = parseFeedRequest(request);
  if (parsed.problem != FeedProblem::None) {
    ignore(*client, parsed.problem);
    return;
  }
  if (!measuring || !program.session().screen.current().eventEnabled || program.store().length() == 0) {
    ignore(*client, FeedProblem::NotRecording);
    return;
  }
  // eventAdded() reads the label through this pointer when the mark is stored during markEvent().
  // It points into the local `parsed`, so it must be null again before this returns, or a later
  // mark would read a destroyed string.
  markLabel = &parsed.label;
  program.session().control.markEvent({parsed.label});
  markLabel = nullptr;
}

void LiveFeed::ignore(QWebSocket &client, FeedProblem problem) {
  QJsonObject ignored = status("ignored");
  ignored[QStringLiteral("reason")] = QLatin1StringView(problemReason(problem));
  server.send(client, compact(ignored));
  emit noted(tr("Live feed: %1").arg(problemNote(problem)));
}
