/*
 * Turns a client's text message into a FeedRequest and words the reasons for ignoring one.
 * parseFeedRequest checks the message from the outside in, and the first check that fails decides
 * the problem. A label that passes goes through cleanLabel, so a parsed request carries a bounded
 * text. problemReason and problemNote also cover problems that the parser itself does not return.
 */
#include "feed/feed_request.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace {

FeedRequest ignored(FeedProblem problem) {
  return {problem, {}};
}

bool isControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029;
}

}  // namespace

QString cleanLabel(QStringView label) {
  QString clean;
  // A character takes at most two UTF-16 units, so 200 characters need room for no more than 400.
  clean.reserve(std::min<qsizetype>(label.size(), 2 * LabelMax));
  int characters = 0;
  // The index counts UTF-16 units and characters counts whole characters; continue still runs the
  // increment, so a surrogate pair advances them by 2 and 1.
  for (qsizetype i = 0; i < label.size() && characters < LabelMax; ++characters) {
    const QChar c = label[i];
    if (c.isHighSurrogate() && i + 1 < label.size() && label[i + 1].isLowSurrogate()) {
      clean += c;
      clean += label[i + 1];
      i += 2;
      continue;
    }
    // A lone surrogate is no character a reader can show.
    clean += isControl(c.unicode()) ? QChar(u' ') : c.isSurrogate() ? QChar(QChar::ReplacementCharacter) : c;
    ++i;
  }
  return clean;
}

FeedRequest parseFeedRequest(QStringView text) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
  if (error.error != QJsonParseError::NoError) return ignored(FeedProblem::NotJson);
  // An array such as [1] is valid JSON but ends here.
  if (!document.isObject()) return ignored(FeedProblem::NotObject);
  const QJsonObject object = document.object();
  const QJsonValue type = object.value(QLatin1StringView("type"));
  // A missing type reads as undefined, which is unequal to "event" and so is refused as well.
  if (type != QJsonValue(QLatin1StringView("event"))) return ignored(FeedProblem::NotEvent);
  const QJsonValue label = object.value(QLatin1StringView("label"));
  // An absent or null label is accepted and becomes an empty one; a number such as 5 is refused,
  // not converted.
  if (!label.isUndefined() && !label.isNull() && !label.isString()) return ignored(FeedProblem::LabelNotText);
  return {FeedProblem::None, cleanLabel(label.toString())};
}

const char *problemReason(FeedProblem problem) {
  // Without a default case, a compiler that warns about unhandled enumerators can point to a new
  // FeedProblem here.
  switch (problem) {
    case FeedProblem::None:
      return "";
    case FeedProblem::NotJson:
      return "not JSON";
    case FeedProblem::NotObject:
      return "not a JSON object";
    case FeedProblem::NotEvent:
      return "not an event";
    case FeedProblem::LabelNotText:
      return "the label is not text";
    case FeedProblem::Binary:
      return "a binary message";
    case FeedProblem::NotRecording:
      return "no measurement is recording";
  }
  return "";
}

// The texts stay literals inside each translate call because Qt's extraction tool collects them
// from the source.
QString problemNote(FeedProblem problem) {
  switch (problem) {
    case FeedProblem::None:
      return {};
    case FeedProblem::NotJson:
      return QCoreApplication::translate("LiveFeed", "a client's message was ignored: not JSON");
    case FeedProblem::NotObject:
      return QCoreApplication::translate("LiveFeed", "a client's message was ignored: not a JSON object");
    case FeedProblem::NotEvent:
      return QCoreApplication::translate("LiveFeed", "a client's message was ignored: not an event");
    case FeedProblem::LabelNotText:
      return QCoreApplication::translate("LiveFeed", "a client's mark was ignored: its label is not text");
    case FeedProblem::Binary:
      return QCoreApplication::translate("LiveFeed", "a client's binary message was ignored");
    case FeedProblem::NotRecording:
      return QCoreApplication::translate("LiveFeed",
                                         "a client's mark was ignored: no measurement is recording");
  }
  return {};
}
