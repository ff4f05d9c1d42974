/*
 * Runs parseFeedRequest over a table of texts and compares the problem and the label it returns. A
 * text has to pass as JSON, then as an object, then as an event, and last its label is checked and
 * tidied; the first failure decides the problem.
 */
#include "feed/feed_request.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char *name;
  QString text;
  FeedProblem problem;
  QString label;
};

// Gives balanced brackets, so the text is well formed at any depth and only its nesting can be the
// reason to refuse it.
QString nested(int depth) {
  return QString(depth, u'[') + QString(depth, u']');
}

}  // namespace

// What a client may send, hostile or careless: only a well-formed event becomes a mark.
TEST(FeedRequest, OnlyAnEventBecomesAMarkWithACleanLabel) {
  const QString emoji = QStringLiteral("\U0001F600");
  const Case cases[] = {
      {"an event", R"({"type":"event","label":"task A"})", FeedProblem::None, "task A"},
      {"an event without a label", R"({"type":"event"})", FeedProblem::None, ""},
      {"a null label", R"({"type":"event","label":null})", FeedProblem::None, ""},
      {"other keys are left alone", R"({"label":"b","type":"event","x":[1,{}]})", FeedProblem::None, "b"},
      {"control characters become spaces",
       QStringLiteral(R"({"type":"event","label":"a\u0000b\nc\td\u007fe\u0085f\u2028g"})"), FeedProblem::None,
       "a b c d e f g"},
      {"a label is cut at 200 characters", R"({"type":"event","label":")" + QString(300, u'x') + R"("})",
       FeedProblem::None, QString(200, u'x')},
      {"a character beyond the BMP counts once and is not split",
       R"({"type":"event","label":")" + QString(199, u'a') + emoji + emoji + R"("})", FeedProblem::None,
       QString(199, u'a') + emoji},
      {"a lone surrogate is replaced", QStringLiteral(R"({"type":"event","label":"a\ud800b"})"),
       FeedProblem::None, QStringLiteral("a\uFFFDb")},
      {"a number as label", R"({"type":"event","label":5})", FeedProblem::LabelNotText, ""},
      {"an array as label", R"({"type":"event","label":["x"]})", FeedProblem::LabelNotText, ""},
      {"an object as label", R"({"type":"event","label":{"text":"x"}})", FeedProblem::LabelNotText, ""},
      {"not JSON", "event please", FeedProblem::NotJson, ""},
      {"nothing", "", FeedProblem::NotJson, ""},
      {"a truncated object", R"({"type":"event","label":"a)", FeedProblem::NotJson, ""},
      {"trailing bytes", R"({"type":"event"} {})", FeedProblem::NotJson, ""},
      {"an array", R"([{"type":"event"}])", FeedProblem::NotObject, ""},
      {"deep nesting", nested(2000), FeedProblem::NotJson, ""},
      {"another type", R"({"type":"start"})", FeedProblem::NotEvent, ""},
      {"a type in other case", R"({"type":"Event"})", FeedProblem::NotEvent, ""},
      {"a type that is no text", R"({"type":1,"label":"x"})", FeedProblem::NotEvent, ""},
      {"no type", R"({"label":"x"})", FeedProblem::NotEvent, ""},
  };
  for (const Case &c : cases) {
    const FeedRequest request = parseFeedRequest(c.text);
    EXPECT_EQ(request.problem, c.problem) << c.name;
    // A refused request must carry no label, even when the text had one, as with the numeric type.
    EXPECT_EQ(request.label, c.label) << c.name;
    // Each kind of refusal in the table needs a note that is not empty.
    if (c.problem != FeedProblem::None) EXPECT_FALSE(problemNote(c.problem).isEmpty()) << c.name;
  }
}
