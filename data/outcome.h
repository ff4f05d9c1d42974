#pragma once

#include <QString>
#include <utility>

// What became of an operation that can fail: ok, or the message for the operator. The operation
// only says what went wrong; its caller decides how to show it.
struct Outcome {
  QString message;  // empty when the operation succeeded

  bool ok() const { return message.isEmpty(); }
  // `why` is never empty: an empty message would read as success.
  static Outcome failure(QString why) { return {std::move(why)}; }
};
