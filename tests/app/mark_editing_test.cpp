// The marks edited in the main window: the chart's right-click menu with the operator's answers
// scripted, undo, and the record saved and opened again.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "app/main_window.h"
#include "control/program.h"
#include "dialogs/mark_presets_dialog.h"
#include "files/csv/csv_writer.h"
#include "files/settings/settings_file.h"
#include "support/event_fields.h"
#include "support/main_window_fixture.h"
#include "support/named_widget.h"
#include "support/synthetic_record.h"
#include "view/chart_canvas.h"
#include "view/chart_controller.h"

namespace {

// A record of 300 rows, which the chart shows whole at two pixels a row from x = 20; the operator
// marked rows 50 and 150, sensor 1 row 100.
class MarkEditing : public MainWindowFixture {
 protected:
  void SetUp() override {
    context.iniFileName = workDir.filePath(QStringLiteral("kelvra.ini"));
    makeWindow();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    Recording record;
    AcquisitionSettings settings;
    synthetic::fillChannel(record, settings, 0, 300, [](double t) { return 60 + t; });
    record.addEvent(OperatorEvents, 50);
    record.addEvent(1, 100);
    record.addEvent(OperatorEvents, 150);
    path = workDir.filePath(QStringLiteral("rec.csv"));
    ASSERT_TRUE(csv::writeMeasurementCsvFile(path, record, settings).ok());
    window->openMeasurementFile(path);
    ASSERT_EQ(program->store().length(), 300);
    canvas = &widget<ChartCanvas>(*window, "chartCanvas");
  }

  static QPoint at(int row) { return {20 + 2 * row, 100}; }
  void click(int row) { QTest::mouseClick(canvas, Qt::LeftButton, {}, at(row)); }
  // The right button on the chart at `row` (x + dx); the menu it opened, or null.
  QMenu *rightClick(int row, int dx = 0) {
    QTest::mouseClick(canvas, Qt::RightButton, {}, at(row) + QPoint(dx, 0));
    auto &menu = widget<QMenu>(*window, "markMenu");
    return menu.isVisible() ? &menu : nullptr;
  }
  // The item of the menu opened at `row`, chosen.
  void choose(int row, const char *item) {
    QMenu *menu = rightClick(row);
    ASSERT_NE(menu, nullptr) << "no menu at row " << row;
    QAction &action = widget<QAction>(*menu, item);
    ASSERT_TRUE(action.isEnabled()) << item;
    action.trigger();
    menu->hide();
  }
  // The items of the menu opened at `row` (x + dx).
  QStringList items(int row, int dx = 0) {
    QStringList names;
    if (QMenu *menu = rightClick(row, dx)) {
      for (const QAction *action : menu->actions())
        if (!action->objectName().isEmpty()) names << action->objectName();
      menu->hide();
    }
    return names;
  }
  // "row label duration source" of each mark of the record.
  QStringList marks() const {
    QStringList listed;
    for (const Mark &m : program->store().marks())
      listed << QStringLiteral("%1 %2 %3 %4")
                    .arg(m.row)
                    .arg(m.details.label)
                    .arg(m.details.duration)
                    .arg(m.source == MarkSource::Operator ? "operator" : "sensor");
    return listed;
  }
  QByteArray contents(const QString &file) const {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QString path;
  ChartCanvas *canvas = nullptr;
};

const QStringList Opened = {"50 Mark 1 0 operator", "100 Mark 2 0 sensor", "150 Mark 3 0 operator"};

}  // namespace

TEST_F(MarkEditing, TheMenuOffersWhatEachMarkAllowsAndElsewhereAnAddition) {
  const QStringList operatorMark = {"renameMarkAction", "markDurationAction", "moveMarkAction",
                                    "deleteMarkAction"};
  EXPECT_EQ(items(50), operatorMark);
  EXPECT_EQ(items(100), (QStringList{"renameMarkAction", "markDurationAction"})) << "a sensor's mark";
  EXPECT_EQ(items(200), QStringList{"addMarkAction"});
  // Four pixels either side of a mark's line still hit it, five do not.
  EXPECT_EQ(items(150, 4), operatorMark);
  EXPECT_EQ(items(150, -4), operatorMark);
  EXPECT_EQ(items(150, 5), QStringList{"addMarkAction"});

  // The right button on a mark keeps the cursor the mark may move to; elsewhere it clears it.
  click(220);
  ASSERT_EQ(window->chart->view().cursorIndex, 220);
  items(50);
  EXPECT_EQ(window->chart->view().cursorIndex, 220);
  EXPECT_TRUE(widget<QAction>(*window, "moveMarkAction").isEnabled());
  items(200);
  EXPECT_EQ(window->chart->view().cursorIndex, -1);
  items(50);
  EXPECT_FALSE(widget<QAction>(*window, "moveMarkAction").isEnabled()) << "no cursor to move to";
}

// Added, renamed, given a duration, moved and deleted in the window, then saved and opened again:
// the marks are as edited and the file's rows differ in their EVENT fields only.
TEST_F(MarkEditing, EditsSurviveSavingAndOpeningAgain) {
  const QByteArray before = contents(path);
  op.textAnswers = {QStringLiteral("cuff on"), QString::fromUtf8("センサー押下"), QString()};
  op.numberAnswers = {30.0};
  choose(50, "renameMarkAction");
  choose(50, "markDurationAction");
  choose(100, "renameMarkAction");
  choose(150, "renameMarkAction");  // cancelled
  click(260);
  choose(150, "moveMarkAction");
  choose(200, "addMarkAction");
  choose(200, "deleteMarkAction");
  choose(230, "addMarkAction");
  const QStringList edited = {"50 cuff on 30 operator", QString::fromUtf8("100 センサー押下 0 sensor"),
                              "230 Mark 3 0 operator", "260 Mark 3 0 operator"};
  EXPECT_EQ(marks(), edited);
  EXPECT_EQ(op.textPrompts.size() + op.numberPrompts.size(), 4);
  EXPECT_FALSE(program->store().saved);
  EXPECT_TRUE(widget<QAction>(*window, "saveAction").isEnabled());

  const QString saved = workDir.filePath(QStringLiteral("edited.csv"));
  op.saveFileNames.push_back(saved);
  widget<QAction>(*window, "saveAction").trigger();
  ASSERT_TRUE(program->store().saved) << op.errors.join(u'\n').toStdString();
  const EventFieldChanges changes = eventFieldChanges(before, contents(saved));
  EXPECT_EQ(changes.otherDifference, QString());
  EXPECT_EQ(changes.changed, 3);  // 150 lost its S1, 230 and 260 gained one

  window->openMeasurementFile(path);
  EXPECT_EQ(marks(), Opened);
  window->openMeasurementFile(saved);
  EXPECT_EQ(marks(), edited);
}

// Ctrl+Z takes back the last ten edits, newest first, a deleted mark coming back with its label;
// a record opened anew has none to take back.
TEST_F(MarkEditing, UndoTakesBackTheLastTenEdits) {
  for (int i = 1; i <= 11; ++i) {
    op.textAnswers.push_back(QStringLiteral("label %1").arg(i));
    choose(50, "renameMarkAction");
  }
  choose(150, "deleteMarkAction");
  ASSERT_EQ(marks(), (QStringList{"50 label 11 0 operator", "100 Mark 2 0 sensor"}));
  QAction &undo = widget<QAction>(*window, "undoAction");
  EXPECT_EQ(undo.shortcut(), QKeySequence(QKeySequence::Undo));
  undo.trigger();
  EXPECT_EQ(marks(), (QStringList{"50 label 11 0 operator", "100 Mark 2 0 sensor", "150 Mark 3 0 operator"}));
  for (int i = 0; i < 9; ++i) undo.trigger();
  EXPECT_EQ(marks().first(), "50 label 2 0 operator");
  EXPECT_FALSE(undo.isEnabled()) << "only ten edits are kept";
  widget<QAction>(*window, "redoAction").trigger();
  EXPECT_EQ(marks().first(), "50 label 3 0 operator");

  op.yesNoAnswers.push_back(true);  // the edits are discarded
  window->openMeasurementFile(path);
  EXPECT_FALSE(undo.isEnabled());
  EXPECT_EQ(marks(), Opened);
}

// Settings > Mark presets… shows the keys' labels from the settings file and keeps what is typed.
TEST_F(MarkEditing, ThePresetsDialogKeepsTheKeysLabelsInTheSettingsFile) {
  MarkPresets before;
  before.labels[4] = QStringLiteral("ramp");
  ASSERT_TRUE(settings_file::saveMarkPresets(context.iniFileName, before).ok());
  QString shown;
  QTimer::singleShot(0, window.get(), [&] {
    auto *dialog = window->findChild<MarkPresetsDialog *>();
    ASSERT_NE(dialog, nullptr);
    shown = widget<QLineEdit>(*dialog, "presetEdit5").text();
    widget<QLineEdit>(*dialog, "presetEdit1").setText(QString::fromUtf8("カフ加圧"));
    dialog->accept();
  });
  widget<QAction>(*window, "markPresetsAction").trigger();
  EXPECT_EQ(shown, QStringLiteral("ramp"));
  const MarkPresets after = settings_file::loadMarkPresets(context.iniFileName);
  EXPECT_EQ(after.labels[0], QString::fromUtf8("カフ加圧"));
  EXPECT_EQ(after.labels[4], QStringLiteral("ramp"));
}
