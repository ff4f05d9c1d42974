#include <gtest/gtest.h>

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <memory>

#include "control/control_fixture.h"
#include "control/journal_recovery.h"
#include "files/journal/journal_load.h"
#include "files/journal/journal_lock.h"
#include "tests/files/journal/journal_fixtures.h"

namespace {

using packet_bytes::framed;
using packet_bytes::sampleBody;

struct JournalOfAMeasurement : Control {
  QTemporaryDir dir;
  QString folder = dir.filePath("Data");

  void SetUp() override {
    Control::SetUp();
    ASSERT_TRUE(dir.isValid());
    session.journal.setFolder(folder);
  }
  QString journalPath() const { return QDir(folder).filePath("20221012-093004_000001-001.kjournal"); }
  void sample(int seq) { notify(sensorA, framed(sampleBody(static_cast<uint8_t>(seq)))); }
  // Each mark of `record` as "row label duration".
  static QStringList marksIn(const Recording &record) {
    QStringList marks;
    for (const Mark &m : record.marks())
      marks << QStringLiteral("%1 %2 %3").arg(m.row).arg(m.details.label).arg(m.details.duration);
    return marks;
  }
};

}  // namespace

// Samples, a repeat for one lost packet, blanks for three, and events of both kinds: the journal
// read back is the store, record for record, while the measurement still runs.
TEST_F(JournalOfAMeasurement, HoldsWhatTheStoreHoldsWhileTheMeasurementRuns) {
  measure(5);
  EXPECT_TRUE(QFile::exists(journalPath()));
  sample(6);  // 5 lost: a repeat
  control.markEvent();
  sample(10);  // 7, 8, 9 lost: blanks
  notify(sensorA, framed(sampleBody(11, StatusEvent)));
  sample(12);
  session.journal.sync();

  Recording back;
  AcquisitionSettings backSettings;
  const JournalLoad load = journal::loadJournal(journalPath(), back, backSettings);
  ASSERT_TRUE(load.ok()) << load.message.toStdString();
  EXPECT_FALSE(load.read.finished);
  EXPECT_EQ(session.journal.fillers(0), 4);
  ASSERT_EQ(back.count(0), store.count(0));
  EXPECT_EQ(back.length(), store.length());
  for (int i = 0; i < store.count(0); ++i)
    journal_fixtures::expectSameRecord(store.samples(0)[i], back.samples(0)[i]);
  for (int list = 0; list < 3; ++list)
    for (int i = 0; i < 4; ++i) EXPECT_EQ(back.eventList(list)[i], store.eventList(list)[i]) << list << i;
  EXPECT_EQ(back.startTime[0], store.startTime[0]);
  EXPECT_EQ(back.dataId[0], "000001-001");
}

// A crash keeps the marks' labels: they reach the journal as the marks are placed and named.
TEST_F(JournalOfAMeasurement, KeepsTheMarksLabelsAsTheyArePlacedAndEdited) {
  measure(5);
  control.markEvent({QStringLiteral("cuff on"), 0, 0});
  sample(6);
  notify(sensorA, framed(sampleBody(7, StatusEvent)));
  sample(8);
  control.markEvent();
  sample(9);
  const std::vector<Mark> placed = store.marks();
  ASSERT_EQ(placed.size(), 3u);
  store.describeMark(placed[1].list, placed[1].row, {QStringLiteral("sensor button"), 0, 0});
  store.describeMark(placed[2].list, placed[2].row, {QStringLiteral("cuff off"), 30, 0});
  session.journal.sync();

  Recording back;
  AcquisitionSettings backSettings;
  ASSERT_TRUE(journal::loadJournal(journalPath(), back, backSettings).ok());
  EXPECT_EQ(marksIn(back), (QStringList{QStringLiteral("%1 cuff on 0").arg(placed[0].row),
                                        QStringLiteral("%1 sensor button 0").arg(placed[1].row),
                                        QStringLiteral("%1 cuff off 30").arg(placed[2].row)}));
}

// Between the End and the save the operator may still place, name and move marks: each edit is on
// the disk at once, so a crash keeps it, and the journal stays locked while its record is in memory.
// A file read into the store is another record, which its journal does not follow.
TEST_F(JournalOfAMeasurement, KeepsTheMarksEditedAfterTheEndUntilTheRecordGoes) {
  saveResult = SaveOutcome{};
  measure(6);
  control.markEvent({QStringLiteral("cuff on"), 0, 0});
  sample(7);
  control.toggleMeasurement();
  ASSERT_FALSE(store.saved);
  const int cuff = store.marks()[0].row;
  ASSERT_TRUE(store.addOperatorMark(2, {QStringLiteral("needle"), 1.5, 1}));
  ASSERT_TRUE(store.describeMark(OperatorEvents, cuff, {QStringLiteral("cuff on, left arm"), 0, 0}));
  ASSERT_TRUE(store.moveOperatorMark(2, 4));
  EXPECT_FALSE(JournalLock::take(journalPath()).held()) << "the ended record's journal is free";

  Recording back;
  AcquisitionSettings backSettings;
  const JournalLoad load = journal::loadJournal(journalPath(), back, backSettings);
  ASSERT_TRUE(load.ok()) << load.message.toStdString();
  EXPECT_TRUE(load.read.finished);
  EXPECT_EQ(load.read.damaged, 0);
  EXPECT_EQ(marksIn(back), marksIn(store));
  EXPECT_EQ(marksIn(back).size(), 2);

  const qint64 size = QFileInfo(journalPath()).size();
  store.clearForLoad();
  store.addEvent(OperatorEvents, 1);
  store.describeMark(OperatorEvents, 1, {QStringLiteral("from the file"), 0, 0});
  EXPECT_EQ(QFileInfo(journalPath()).size(), size);
}

TEST_F(JournalOfAMeasurement, GoesWithItsRecordWhenSavedOrDiscardedAndStaysOtherwise) {
  struct Case {
    const char *name;
    bool saveOk;
    std::function<void(JournalOfAMeasurement &)> after;  // what follows the End
    bool kept;
  } cases[] = {
      {"saved at End", true, [](JournalOfAMeasurement &) {}, false},
      {"save cancelled", false, [](JournalOfAMeasurement &) {}, true},
      // Yes to "discard unsaved data?" keeps both until the new record begins: the operator may
      // still close the Connection Settings dialog.
      {"next Start allowed to discard, dialog closed", false,
       [](JournalOfAMeasurement &t) {
         t.op.yesNoAnswers = {true};
         t.control.prepareStart();
       },
       true},
      {"discarded when the next measurement begins", false,
       [](JournalOfAMeasurement &t) {
         t.op.yesNoAnswers = {true};
         t.control.prepareStart();
         t.clock.set(addMilliseconds(t.clock.now(), 1000));
         t.measure(1);
       },
       false},
      {"discarded when a sensor check begins", false,
       [](JournalOfAMeasurement &t) {
         t.op.yesNoAnswers = {true};
         t.control.prepareStart();
         t.choices.checkSensors = true;
         t.measure(1);
         t.choices.checkSensors = false;
       },
       false},
      {"next Start not allowed to discard", false,
       [](JournalOfAMeasurement &t) {
         t.op.yesNoAnswers = {false};
         t.control.prepareStart();
       },
       true},
      {"exit without saving", false,
       [](JournalOfAMeasurement &t) {
         t.op.unsavedDataAnswers = {UnsavedDataChoice::Discard};
         t.control.mayClose();
       },
       false},
      {"exit cancelled", false,
       [](JournalOfAMeasurement &t) {
         t.op.unsavedDataAnswers = {UnsavedDataChoice::Cancel};
         t.control.mayClose();
       },
       true},
      {"saved at the exit question", false,
       [](JournalOfAMeasurement &t) {
         t.saveResult = SaveOutcome::savedAs(QStringLiteral("Data/rec.csv"));
         t.op.unsavedDataAnswers = {UnsavedDataChoice::Save};
         t.control.mayClose();
       },
       false},
  };
  for (const Case &c : cases) {
    saveResult = c.saveOk ? SaveOutcome::savedAs(QStringLiteral("Data/rec.csv")) : SaveOutcome{};
    measure(3);
    const QString path = session.journal.path();
    control.toggleMeasurement();
    c.after(*this);
    EXPECT_EQ(QFile::exists(path), c.kept) << c.name;
    if (c.kept) {
      const JournalLoad load = journal::inspectJournal(path);
      EXPECT_TRUE(load.read.finished) << c.name;
      EXPECT_EQ(load.read.samples, 3) << c.name;
      EXPECT_EQ(store.length(), 3) << c.name;
      EXPECT_FALSE(store.saved) << c.name;
    }
    if (activity.measuring()) control.toggleMeasurement();
    session.journal.remove();
    store.saved = true;
  }
}

TEST_F(JournalOfAMeasurement, ASensorCheckKeepsNoJournal) {
  choices.checkSensors = true;
  measure(0);
  EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
  EXPECT_EQ(store.sink, nullptr);
}

// The measurement goes on in memory, the message bar says once that it is not protected, and the
// rest (samples, the save at End) is as without a journal.
TEST_F(JournalOfAMeasurement, ThatCannotBeWrittenLeavesTheMeasurementRunningAndIsToldOnce) {
  struct Case {
    const char *name;
    std::function<bool(JournalOfAMeasurement &)> prepare;  // false: not possible here
    QString cause;
  } cases[] = {
      {"folder that cannot be made",
       [](JournalOfAMeasurement &t) {
         QFile blocker(t.dir.filePath("blocker"));
         if (!blocker.open(QIODevice::WriteOnly)) return false;
         t.session.journal.setFolder(t.dir.filePath("blocker/Data"));
         return true;
       },
       QString::fromLocal8Bit(std::strerror(ENOTDIR))},
      {"read-only folder",
       [](JournalOfAMeasurement &t) {
         // The superuser writes into read-only folders.
         if (geteuid() == 0) return false;
         QDir().mkpath(t.folder);
         return QFile::setPermissions(t.folder, QFile::ReadOwner | QFile::ExeOwner);
       },
       "no permission to write in the data folder"},
      // The disk fills once the journal has been made: its first write (the magic) goes through.
      {"full disk",
       [](JournalOfAMeasurement &t) {
         t.session.journal.setWriteCall([](int fd, const char *data, qint64 size) -> qint64 {
           if (size == journal::FileHeaderSize) return ::write(fd, data, static_cast<size_t>(size));
           errno = ENOSPC;
           return -1;
         });
         return true;
       },
       "the disk is full"},
  };
  for (const Case &c : cases) {
    session.journal.setFolder(folder);
    window.statusMessages.clear();
    if (!c.prepare(*this)) continue;
    measure(3);
    for (int i = 3; i < 40; ++i) sample(i);
    session.journal.sync();
    session.journal.sync();
    EXPECT_EQ(store.count(0), 40) << c.name;
    ASSERT_EQ(window.statusMessages.size(), 1) << c.name;
    EXPECT_TRUE(window.statusMessages[0].startsWith("The recording is not protected against a crash"))
        << c.name;
    EXPECT_TRUE(window.statusMessages[0].contains("(" + c.cause + ")"))
        << window.statusMessages[0].toStdString();
    EXPECT_TRUE(op.errors.isEmpty()) << c.name;
    control.toggleMeasurement();
    EXPECT_EQ(saves, 1) << c.name;
    EXPECT_EQ(op.notices.last(), "Data/rec.csv Created.") << c.name;
    saves = 0;
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
}

// An upload has no End: its journal is closed when the upload completes, and removed once saved.
TEST_F(JournalOfAMeasurement, OfAnUploadIsClosedWhenItCompletesAndGoesWhenItIsSaved) {
  for (const bool saveOk : {false, true}) {
    saveResult = saveOk ? SaveOutcome::savedAs(QStringLiteral("Data/upload.csv")) : SaveOutcome{};
    choose({"000001-001"});
    ASSERT_TRUE(control.start(StartMode::Upload, choices));
    control.onConnected(sensorA);
    packet_bytes::Header header;
    header.count = 5;
    notify(sensorA, framed(packet_bytes::headerBody(header)));
    for (int i = 0; i < 5; ++i) sample(i);
    EXPECT_FALSE(activity.uploading());
    EXPECT_EQ(QFile::exists(journalPath()), !saveOk) << saveOk;
    if (!saveOk) {
      const JournalLoad load = journal::inspectJournal(journalPath());
      EXPECT_TRUE(load.read.finished);
      EXPECT_EQ(load.read.samples, 5);
      EXPECT_EQ(load.read.header.mode, journal::Header::Upload);
      EXPECT_EQ(load.read.header.storageCount, 5);
    }
    session.journal.remove();
    store.saved = true;
  }
}

// Two recordings of one sensor started in the same second, as two programs or windows would: each
// has a journal of its own holding its own records, both are locked while their records are in
// memory, and the recovery of a program starting meanwhile leaves them alone.
TEST_F(JournalOfAMeasurement, TwoRecordingsStartedInTheSameSecondKeepJournalsOfTheirOwn) {
  FakeSensor twin{QStringLiteral("Rk730-000001-001")};
  auto other = std::make_unique<SessionRig<>>();
  other->clock.set(clock.now());
  other->session.journal.setFolder(folder);
  other->session.control.foundDevices = {&twin};
  other->choices.count = 1;
  other->choices.serials[0] = QStringLiteral("000001-001");
  other->saveResult = SaveOutcome{};

  measure(5);
  ASSERT_TRUE(other->session.control.start(StartMode::Measurement, other->choices));
  other->session.control.onConnected(twin);
  for (int i = 0; i < 8; ++i)
    other->session.receiver.onNotification({twin, NotifyUUID, framed(sampleBody(uint8_t(100 + i)))});
  session.journal.sync();
  other->session.journal.sync();

  const QString paths[2] = {session.journal.path(), other->session.journal.path()};
  EXPECT_EQ(paths[0], journalPath());
  EXPECT_EQ(paths[1], QDir(folder).filePath("20221012-093004_000001-001_2.kjournal"));
  const Recording *stores[2] = {&store, &other->store};
  for (int r = 0; r < 2; ++r) {
    EXPECT_FALSE(JournalLock::take(paths[r]).held()) << r;
    Recording back;
    AcquisitionSettings backSettings;
    const JournalLoad load = journal::loadJournal(paths[r], back, backSettings);
    ASSERT_TRUE(load.ok()) << r;
    EXPECT_EQ(load.read.damaged, 0) << r;
    ASSERT_EQ(back.count(0), stores[r]->count(0)) << r;
    for (int i = 0; i < back.count(0); ++i)
      journal_fixtures::expectSameRecord(back.samples(0)[i], stores[r]->samples(0)[i]);
  }

  SessionRig<> starting;
  const auto offer = [&] {
    return offerJournalRecovery(folder, starting.op, starting.store, starting.settings,
                                starting.session.journal);
  };
  EXPECT_FALSE(offer());
  // Ended and not saved, the record is still in the other program's memory.
  other->session.control.toggleMeasurement();
  EXPECT_FALSE(offer());
  EXPECT_TRUE(starting.op.questions.isEmpty());
  EXPECT_TRUE(QFile::exists(paths[0]) && QFile::exists(paths[1]));

  // Once the other program is gone, its journal is offered.
  other.reset();
  starting.op.yesNoAnswers = {true};
  ASSERT_TRUE(offer());
  EXPECT_EQ(starting.op.questions.size(), 1);
  EXPECT_EQ(starting.store.length(), 8);
  EXPECT_FALSE(JournalLock::take(paths[1]).held()) << "the recovered record's journal is locked";
}
