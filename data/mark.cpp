/*
 * Tidies mark labels for storage, and builds and recognises the default ones, whose wording is
 * written in one place.
 */
#include "data/mark.h"

#include <algorithm>

namespace marks {

QString cleanLabel(const QString &label) {
  QString clean = label;
  for (QChar &c : clean)
    if (c == u'\t' || c == u'\n' || c == u'\r') c = u' ';
  clean = clean.trimmed().left(LabelMax);
  // A cut must not leave half of a surrogate pair.
  if (!clean.isEmpty() && clean.back().isHighSurrogate()) clean.chop(1);
  return clean;
}

QString defaultLabel(int position) {
  return QStringLiteral("Mark %1").arg(position);
}

bool isDefaultLabel(const QString &label) {
  // Dropping the 0 leaves the prefix with its blank, so "Mark 3" passes while "Mark 3a" and the
  // bare prefix fail.
  const QString prefix = defaultLabel(0).chopped(1);
  if (!label.startsWith(prefix) || label.size() == prefix.size()) return false;
  return std::all_of(label.begin() + prefix.size(), label.end(),
                     [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace marks
