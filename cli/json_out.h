#pragma once

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <type_traits>

#include <QString>

// Builds the JSON text and hands it to stdout in large pieces; a full record list is long.
class JsonOut {
 public:
  ~JsonOut() { flush(); }
  JsonOut &raw(std::string_view text) {
    text_.append(text);
    if (text_.size() > (1 << 20)) flush();
    return *this;
  }
  JsonOut &key(const char *name) { return raw("\"").raw(name).raw("\":"); }
  JsonOut &string(const QString &value) {
    raw("\"");
    for (const char c : value.toStdString()) {
      const auto byte = static_cast<unsigned char>(c);
      if (c == '"' || c == '\\') {
        raw("\\").raw(std::string_view(&c, 1));
      } else if (byte < 0x20) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
        raw(escaped);
      } else {
        raw(std::string_view(&c, 1));
      }
    }
    return raw("\"");
  }
  template <typename T>
  JsonOut &number(T value) {
    if constexpr (std::is_floating_point_v<T>) {
      if (!std::isfinite(value)) return raw("null");
    }
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return raw(std::string_view(text, static_cast<size_t>(result.ptr - text)));
  }
  // A value computed from the record's single-precision samples, to the 7 significant digits
  // those carry; the digits after them are rounding noise.
  JsonOut &measured(double value) {
    if (!std::isfinite(value)) return raw("null");
    // "%.7g", but never with the decimal comma of the locale QCoreApplication has set.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 7);
    return raw(std::string_view(text, static_cast<size_t>(result.ptr - text)));
  }
  void flush() {
    std::fwrite(text_.data(), 1, text_.size(), stdout);
    text_.clear();
  }

 private:
  std::string text_;
};
