#pragma once

#include <QFont>

// The windows' font: Tahoma at 11 pixels where it exists, the platform's sans font otherwise.
// Text is always measured with the font actually used.
inline QFont programFont() {
  QFont font;
  font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"),
                    QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                    QStringLiteral("Sans Serif")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  return font;
}
