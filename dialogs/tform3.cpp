/*
 * Collects the sensors and acquisition settings into Choices and hands them to the
 * ConnectionActions object for a measurement, an upload or a settings write. The list is filled by
 * offerSensors; each showing then reloads the stored settings and checks the earlier selection
 * against that list. Clicks and thickness steps update Choices at once, while the combo boxes and
 * the check box are read only when an action starts. The three-character mark in front of each
 * list item mirrors Choices.serials, so the two must change together. Closing through done writes
 * the settings back.
 */
#include "dialogs/tform3.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "app/main_window_style.h"
#include "dialogs/up_down.h"
#include "files/settings/settings_file.h"
#include "ui/connection_actions.h"
#include "ui/object_names.h"
#include "ui/operator.h"

// The mark takes three characters whether or not the sensor is chosen, so the serial is found
// without looking at the mark. A text of three characters or fewer gives an empty string.
QString serialOfItem(const QString &itemText) {
  return itemText.mid(3);
}

namespace {

// Must stay as long as "(1)" and "(2)": serialOfItem cuts a fixed three characters, and
// ListBox1Click takes an item that starts with this text as not chosen.
const QString Unmarked = QStringLiteral("   ");

// Thickness is held in tenths of a millimetre: 35 becomes " 3.5mm", the number padded to four
// characters.
QString thicknessText(int thick) {
  return QString::asprintf("%4.1fmm", thick / 10.0);
}

}  // namespace

TForm3::TForm3(Operator &op, QWidget *parent) : QDialog(parent), Op(op) {
  setWindowTitle(tr("Connection Settings"));
  setFont(programFont());
  setFixedSize(476, 300);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  // The controls must exist first, since nameWidgets and UpdateControls use the member pointers
  // that buildControls sets.
  buildControls();
  nameWidgets();
  Choices.count = 0;
  UpdateControls();
}

void TForm3::buildControls() {
  auto label = [this](const QString &text, int x, int y) {
    auto *l = new QLabel(text, this);
    l->move(x, y);
    return l;
  };
  auto combo = [this](const QStringList &items, const QString &hint, int y) {
    auto *box = new QComboBox(this);
    box->addItems(items);
    box->setToolTip(hint);
    box->setGeometry(112, y, 140, 22);
    return box;
  };
  Label1 = label(tr("Connect to:"), 16, 10);
  ListBox1 = new QListWidget(this);
  ListBox1->setGeometry(16, 28, 236, 90);
  ListBox1->setToolTip(tr("Select target device"));
  // The marks "(1)", "(2)" and three spaces line the serial numbers up only in a fixed pitch.
  QFont fixed(QStringLiteral("DejaVu Sans Mono"));
  fixed.setStyleHint(QFont::TypeWriter);
  fixed.setPixelSize(12);
  ListBox1->setFont(fixed);
  Label7 = label(QString(), 16, 122);
  Label7->resize(236, 16);

  Label2 = label(tr("Sampling Rate:"), 16, 150);
  ComboBox1 = combo({"0.05s", "0.1sec", "0.2sec", "0.5sec", "1.0sec", "5.0sec"},
                    tr("Select measurement interval"), 146);

  auto thickBox = [this](int x, int tag, const QString &hint, const QString &upDownHint) {
    auto *edit = new QLineEdit(this);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight);
    edit->setGeometry(x, 174, 60, 22);
    edit->setToolTip(hint);
    auto *upDown = new UpDown(this);
    upDown->setGeometry(x + 60, 174, 16, 22);
    upDown->setMaximum(ThickMax);
    upDown->setToolTip(upDownHint);
    upDown->setBuddy(edit);
    // The tag is the index into Choices.thickness. The handler must run directly within the
    // signal, because UpDown reads allow as soon as the emit returns; a queued connection could
    // not refuse a move.
    connect(upDown, &UpDown::changing, this,
            [this, tag](int position, bool &allow) { UpDownChangingEx(tag, position, allow); });
    return std::pair{edit, upDown};
  };
  Label3 = label(tr("Fat Thick:(1)"), 16, 178);
  std::tie(Edit1, UpDown1) =
      thickBox(112, 0, tr("Input fat thick of CH1"), QStringLiteral("ＣＨ１の脂肪厚を入力します"));
  Label4 = label(QStringLiteral("(2)"), 196, 178);
  std::tie(Edit2, UpDown2) =
      thickBox(216, 1, tr("Input fat thick of CH2"), QStringLiteral("ＣＨ２の脂肪厚を入力します"));

  Label5 = label(tr("Acc. Range:"), 16, 208);
  ComboBox2 = combo({"+/-2G", "+/-4G", "+/-8G", "+/-16G"}, tr("Select range of accelerometer"), 204);
  Label6 = label(tr("Gyro. Range:"), 16, 236);
  ComboBox3 = combo({"+/-125deg/s", "+/-250deg/s", "+/-500deg/s", "+/-1000deg/s", "+/-2000deg/s"},
                    tr("Select range of gyroscope"), 232);
  ComboBox3->setCurrentIndex(4);
  Label8 = label(tr("Auto  Off:"), 16, 264);
  ComboBox4 =
      combo({tr("Disable"), tr("10 min"), tr("30 min"), tr("1 hour")}, tr("Select auto power off time"), 260);

  auto button = [](QWidget *parent, const QString &text, const QString &hint, QRect place) {
    auto *b = new QPushButton(text, parent);
    b->setToolTip(hint);
    b->setGeometry(place);
    // Push buttons in a dialog are auto-default unless told otherwise. With that off, Enter goes
    // to Close, the one default button, and does not start a measurement from a focused Start
    // button.
    b->setAutoDefault(false);
    return b;
  };
  GroupBox1 = new QGroupBox(tr("Storage Mode"), this);
  GroupBox1->setGeometry(300, 12, 160, 96);
  SetButton =
      button(GroupBox1, tr("Set"), tr("Set measurement condition  to selected device"), {18, 24, 124, 28});
  UploadButton = button(GroupBox1, tr("Upload"), tr("Upload data from selected device"), {18, 58, 124, 28});
  GroupBox2 = new QGroupBox(tr("Real time Mode"), this);
  GroupBox2->setGeometry(300, 116, 160, 96);
  CheckBox1 = new QCheckBox(tr("Check Sensors"), GroupBox2);
  CheckBox1->setGeometry(18, 24, 124, 20);
  CheckBox1->setToolTip(tr("Select check mode"));
  OkButton = button(GroupBox2, tr("Start"), tr("Start real time mode measurement"), {18, 54, 124, 32});
  CancelButton = button(this, tr("Close"), tr("Close this dialog box"), {385, 262, 75, 25});
  CancelButton->setDefault(true);

  connect(ListBox1, &QListWidget::itemClicked, this, &TForm3::ListBox1Click);
  connect(OkButton, &QPushButton::clicked, this, [this] { startAndClose(StartMode::Measurement); });
  connect(SetButton, &QPushButton::clicked, this, &TForm3::SetButtonClick);
  connect(UploadButton, &QPushButton::clicked, this, [this] { startAndClose(StartMode::Upload); });
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Each control carries its member's name as object name, for accessibility and test tools.
void TForm3::nameWidgets() {
  nameObjects({
      {Label1, "Label1"},
      {Label2, "Label2"},
      {Label3, "Label3"},
      {Label4, "Label4"},
      {Label5, "Label5"},
      {Label6, "Label6"},
      {Label7, "Label7"},
      {Label8, "Label8"},
      {ListBox1, "ListBox1"},
      {ComboBox1, "ComboBox1"},
      {ComboBox2, "ComboBox2"},
      {ComboBox3, "ComboBox3"},
      {ComboBox4, "ComboBox4"},
      {Edit1, "Edit1"},
      {Edit2, "Edit2"},
      {UpDown1, "UpDown1"},
      {UpDown2, "UpDown2"},
      {GroupBox1, "GroupBox1"},
      {GroupBox2, "GroupBox2"},
      {SetButton, "SetButton"},
      {UploadButton, "UploadButton"},
      {OkButton, "OkButton"},
      {CancelButton, "CancelButton"},
      {CheckBox1, "CheckBox1"},
  });
}

void TForm3::offerSensors(const QStringList &items) {
  ListBox1->clear();
  ListBox1->addItems(items);
}

void TForm3::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  prepareForShowing();
}

// loadSettings comes first because the moves below take their values from Choices.thickness. The
// moves pass through UpDownChangingEx, which writes the edit texts.
void TForm3::prepareForShowing() {
  loadSettings();
  UpDown1->moveTo(Choices.thickness[0]);
  UpDown2->moveTo(Choices.thickness[1]);
  if (Choices.count > 0) {
    int found = 0;
    for (int i = 0; i < ListBox1->count(); ++i) {
      const QString serial = serialOfItem(ListBox1->item(i)->text());
      for (int k = 0; k < Choices.count; ++k)
        if (serial == Choices.serials[k]) ++found;
    }
    // The earlier selection is kept only as a whole. If two sensors were chosen and the new list
    // holds one of them, found is 1, less than 2, and both are forgotten.
    if (found < Choices.count) {
      Choices.serials[0].clear();
      Choices.serials[1].clear();
      Choices.count = 0;
    }
  }
  UpdateControls();
  ListBox1->setCurrentRow(-1);
  ListRemake();
}

void TForm3::ListRemake() {
  for (int i = 0; i < ListBox1->count(); ++i) {
    QListWidgetItem *item = ListBox1->item(i);
    const QString serial = serialOfItem(item->text());
    QString mark = Unmarked;
    // The count is checked before the serial, so an unused, empty entry in Choices.serials cannot
    // mark an item.
    if (Choices.count > 0 && serial == Choices.serials[0])
      mark = QStringLiteral("(1)");
    else if (Choices.count > 1 && serial == Choices.serials[1])
      mark = QStringLiteral("(2)");
    item->setText(mark + serial);
  }
}

// A click toggles a sensor: a marked item is released, an unmarked one takes the next free place.
// With two already chosen, a click on a third changes nothing.
void TForm3::ListBox1Click() {
  QListWidgetItem *item = ListBox1->currentItem();
  if (!item) return;
  const QString text = item->text();
  const QString serial = serialOfItem(text);
  if (!text.startsWith(Unmarked)) {
    // Chosen serials stay packed from index 0. With A and B chosen, releasing A moves B to index 0
    // and clears index 1; the count drops to 1 and ListRemake changes B's mark from (2) to (1).
    // Releasing B only clears index 1.
    if (Choices.serials[0] == serial) Choices.serials[0] = Choices.serials[1];
    Choices.serials[1].clear();
    --Choices.count;
    ListRemake();
  } else if (Choices.count < 2) {
    Choices.serials[Choices.count] = serial;
    ++Choices.count;
    // The format is printf's, not Qt's: %1d is a number at least one character wide, so a count of
    // 2 gives "(2)".
    item->setText(QString::asprintf("(%1d)", Choices.count) + serial);
  }
  UpdateControls();
}

void TForm3::UpdateControls() {
  Label7->setText(tr("%1 selected.(max. 2)").arg(Choices.count));
  OkButton->setEnabled(Choices.count > 0);
  SetButton->setEnabled(Choices.count > 0);
  // An upload takes exactly one sensor, while Start and Set accept one or two.
  UploadButton->setEnabled(Choices.count == 1);
  Label4->setVisible(Choices.count == 2);
  Edit2->setVisible(Choices.count == 2);
  UpDown2->setVisible(Choices.count == 2);
}

// Runs before UpDown takes over the new position. A refusal returns early, leaving the stored
// thickness, the shown text and the position as they were.
void TForm3::UpDownChangingEx(int tag, int newPosition, bool &allow) {
  if (newPosition < ThickMin || newPosition > ThickMax) {
    allow = false;
    return;
  }
  Choices.thickness[tag] = newPosition;
  (tag == 0 ? Edit1 : Edit2)->setText(thicknessText(newPosition));
}

void TForm3::takeListChoices() {
  Choices.rateItem = ComboBox1->currentIndex();
  Choices.accItem = ComboBox2->currentIndex();
  Choices.gyroItem = ComboBox3->currentIndex();
  Choices.autoOffItem = ComboBox4->currentIndex();
  // "Disable" at index 0, and an index of -1 when nothing is selected, both give 0 minutes without
  // a table lookup.
  Choices.autoOffMinutes = Choices.autoOffItem >= 1 && Choices.autoOffItem < AutoOffCount
                               ? AutoOffMinutes[Choices.autoOffItem]
                               : 0;
  Choices.checkSensors = CheckBox1->isChecked();
}

void TForm3::startAndClose(StartMode mode) {
  takeListChoices();
  // Cleared before the attempt so that an error shows the code of this start, not of an earlier
  // one.
  Choices.status = 0;
  if (Actions && Actions->start(mode, Choices))
    accept();
  else
    showConnectionError();
}

// Unlike Start and Upload, this leaves the dialog open. It connects with ResolveOnly, sends the
// settings to each chosen channel and then disconnects, so every channel sent to is also released
// here.
void TForm3::SetButtonClick() {
  takeListChoices();
  Choices.status = 0;
  if (!Actions || !Actions->start(StartMode::ResolveOnly, Choices)) {
    showConnectionError();
    return;
  }
  Actions->sendSettings(0);
  if (Choices.count == 2) {
    Actions->sendSettings(1);
    Op.showNotice(tr("Set up %1 and %2.").arg(Choices.serials[0], Choices.serials[1]));
    Actions->disconnectChannel(0);
    Actions->disconnectChannel(1);
  } else {
    Op.showNotice(tr("Set up %1.").arg(Choices.serials[0]));
    Actions->disconnectChannel(0);
  }
}

void TForm3::showConnectionError() {
  // Status packs the channel and the code as channel * 16 + code: 18 gives index 1 and code 2, so
  // the second serial is named. The clamp keeps the index within the two serials.
  const int index = std::clamp(Choices.status / 16, 0, 1);
  Op.showNotice(tr("Unable to connect %1. code=%2").arg(Choices.serials[index]).arg(Choices.status % 16));
}

// QDialog routes both accept and reject through done, so the settings are saved on Close as well
// as after a successful start.
void TForm3::done(int result) {
  saveSettings();
  QDialog::done(result);
}

void TForm3::loadSettings() {
  const DialogSettings s = settings_file::loadDialogSettings(IniFileName);
  ComboBox1->setCurrentIndex(s.rate);
  Choices.thickness[0] = s.thickness[0];
  Choices.thickness[1] = s.thickness[1];
  ComboBox2->setCurrentIndex(s.accRange);
  ComboBox3->setCurrentIndex(s.gyroRange);
  ComboBox4->setCurrentIndex(s.autoOff);
}

void TForm3::saveSettings() {
  DialogSettings s;
  // The combo boxes are stored as item positions, not values. Reordering their items would change
  // the meaning of settings already saved.
  s.rate = ComboBox1->currentIndex();
  s.thickness[0] = Choices.thickness[0];
  s.thickness[1] = Choices.thickness[1];
  s.accRange = ComboBox2->currentIndex();
  s.gyroRange = ComboBox3->currentIndex();
  s.autoOff = ComboBox4->currentIndex();
  const Outcome result = settings_file::saveDialogSettings(IniFileName, s);
  // A failed save is only reported; done still closes the dialog.
  if (!result.ok()) Op.showError(result.message);
}
