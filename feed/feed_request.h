#pragma once

#include <QString>
#include <QStringView>

// Why the live feed ignored what a client sent.
enum class FeedProblem { None, NotJson, NotObject, NotEvent, LabelNotText, Binary, NotRecording };

// What a client of the live feed asks for. The only request is an operator mark,
// {"type": "event", "label": text} (the label may be left out); anything else is ignored.
struct FeedRequest {
  FeedProblem problem = FeedProblem::None;  // None: a mark
  QString label;                            // at most LabelMax characters, no control characters
};

inline constexpr int LabelMax = 200;

FeedRequest parseFeedRequest(QStringView text);

// The reason told to the client, in the feed's own (English) terms.
const char *problemReason(FeedProblem problem);
// The same for the operator, in the status line.
QString problemNote(FeedProblem problem);

// `label` cut to LabelMax characters (a pair of surrogates counts as one and is never split), each
// control character (C0, DEL, C1, the line and paragraph separators) replaced with a space.
QString cleanLabel(QStringView label);
