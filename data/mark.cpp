#include "data/mark.h"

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

}  // namespace marks
