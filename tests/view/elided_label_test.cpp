#include <gtest/gtest.h>

#include <QTest>

#include "view/elided_label.h"

namespace {

const QString InfoLine = QStringLiteral("(1)S/N:000000-000 @2026/12/16 02:21:11 · 50 ms · 3.0 mm");

// A label given the room of its text shows all of it; given less it ends in "…" and keeps the text.
TEST(ElidedLabel, ShortensWhatItShowsNotItsText) {
  ElidedLabel label(InfoLine);
  const int whole = label.sizeHint().width();
  const struct {
    int width;
    bool cut;
  } cases[] = {{whole, false}, {whole + 50, false}, {whole / 2, true}};
  for (const auto &c : cases) {
    label.resize(c.width, label.sizeHint().height());
    EXPECT_EQ(label.text(), InfoLine);
    EXPECT_EQ(label.shownText().endsWith(QChar(0x2026)), c.cut) << c.width;
    if (c.cut)
      EXPECT_TRUE(InfoLine.startsWith(label.shownText().chopped(1))) << c.width;
    else
      EXPECT_EQ(label.shownText(), InfoLine) << c.width;
  }
}

}  // namespace
