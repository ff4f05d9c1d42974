#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <random>

#include "tests/files/journal/journal_fixtures.h"
#include "tests/files/journal/journal_fuzz_driver.h"

// Journals that are mostly right: the fixture with bytes flipped, runs of bytes overwritten,
// blocks repeated or cut, and plain noise behind a valid file header; half of them with their CRCs
// made to pass again, so that the damage reaches the checks of the blocks' contents.
TEST(JournalFuzz, DamagedJournalsLoadTheirGoodPartAndNeverBreakTheStore) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("j.kjournal");
  ASSERT_TRUE(journal_fixtures::write(path));
  const QByteArray good = journal_fixtures::bytesOf(path);

  JournalFuzzDriver driver;
  std::mt19937 random(20261215);
  auto pick = [&](qsizetype n) { return static_cast<qsizetype>(random() % static_cast<unsigned>(n)); };
  int loaded = 0;
  for (int round = 0; round < 20000; ++round) {
    QByteArray input = good;
    switch (round % 4) {
      case 0:
        for (int flips = 1 + pick(4); flips > 0; --flips) input[pick(input.size())] ^= char(1 << pick(8));
        break;
      case 1: {
        const qsizetype at = pick(input.size());
        for (qsizetype i = at; i < std::min(input.size(), at + 1 + pick(20)); ++i) input[i] = char(random());
        break;
      }
      case 2: {
        const qsizetype from = pick(input.size());
        input.insert(pick(input.size()), good.mid(from, pick(200)));
        input.truncate(pick(input.size() + 1));
        break;
      }
      default:
        input.truncate(journal::FileHeaderSize);
        for (int i = 0, n = static_cast<int>(pick(2000)); i < n; ++i) input.append(char(random()));
        break;
    }
    if (round % 8 >= 4)
      makeChecksPass(reinterpret_cast<uint8_t *>(input.data()), static_cast<size_t>(input.size()));
    driver.run(reinterpret_cast<const uint8_t *>(input.constData()), static_cast<size_t>(input.size()));
    const char *broken = driver.check();
    ASSERT_EQ(broken, nullptr) << "round " << round << ": " << broken;
    loaded += driver.load.ok();
  }
  EXPECT_GT(loaded, 5000) << "the damaged journals still reach the store";
}
