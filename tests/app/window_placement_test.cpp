/*
 * Checks placeOnScreens, which fits a stored window rectangle to one of the given screens, or
 * yields nothing when the rectangle touches none of them.
 */
#include "app/window_placement.h"

#include <gtest/gtest.h>

TEST(WindowPlacement, ClampedToTheScreenThatShowsMostOfIt) {
  // A laptop screen and, to its right, a larger one a little lower.
  const QList<QRect> screens = {QRect(0, 0, 1366, 768), QRect(1366, 100, 1920, 1080)};
  const QSize minimum(1024, 600);
  // Sizes are raised to the minimum and cut to the chosen screen, and the position is shifted
  // inward. The second screen ends at 1366 + 1920 = 3286, so a width of 1200 hanging off it moves
  // to x = 2086. The rectangle at x = 1200 covers 166 columns of the first screen and 1334 of the
  // second, so the second wins.
  const struct {
    const char *what;
    QRect stored;
    std::optional<QRect> placed;
  } cases[] = {
      {"fits as stored", QRect(100, 50, 1200, 700), QRect(100, 50, 1200, 700)},
      {"raised to the minimum", QRect(30, 40, 640, 500), QRect(30, 40, 1024, 600)},
      {"taller than its screen", QRect(10, 10, 1300, 9000), QRect(10, 0, 1300, 768)},
      {"larger than every screen", QRect(10, 10, 16000, 9000), QRect(1366, 100, 1920, 1080)},
      {"hanging off the right edge", QRect(3000, 200, 1200, 700), QRect(2086, 200, 1200, 700)},
      {"mostly on the second screen", QRect(1200, 150, 1500, 800), QRect(1366, 150, 1500, 800)},
      {"in the gap below the first screen", QRect(100, 900, 1200, 700), std::nullopt},
      {"beyond every screen", QRect(30000, 30000, 1200, 700), std::nullopt},
      {"at the far negative end", QRect(-32767, -32767, 1024, 600), std::nullopt},
  };
  for (const auto &c : cases) EXPECT_EQ(placeOnScreens(c.stored, screens, minimum), c.placed) << c.what;
  EXPECT_EQ(placeOnScreens(QRect(100, 50, 1200, 700), {}, minimum), std::nullopt) << "no screen";
}
