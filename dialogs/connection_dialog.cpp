/*
 * Lets the operator choose up to two sensors and the acquisition settings, and passes them to the
 * ConnectionActions object. The sensor list is filled before showing; each show reloads the
 * settings file and restores the marks of sensors chosen earlier. Clicks on the list and edits of
 * the thickness go into choices at once, while the combo boxes and the check box are read just
 * before an action starts. Start and Upload close the dialog on success, Set leaves it open, and
 * closing through done writes the settings back.
 */
#include "dialogs/connection_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "files/settings/settings_file.h"
#include "ui/connection_actions.h"
#include "ui/object_names.h"
#include "ui/operator.h"
#include "view/window_style.h"

// Both "(1)A12" and "   A12" give "A12". This works because a mark and its blank replacement are
// three characters long.
QString serialOfItem(const QString &itemText) {
  return itemText.mid(3);
}

namespace {

const QString Unmarked = QStringLiteral("   ");

}  // namespace

ConnectionDialog::ConnectionDialog(Operator &op, QWidget *parent) : QDialog(parent), op(op) {
  setWindowTitle(tr("Connection Settings"));
  setFont(programFont());
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  // The widget pointers have no initial value, so the controls must be built before they are named
  // or updated.
  buildControls();
  nameWidgets();
  choices.count = 0;
  updateControls();
}

void ConnectionDialog::buildControls() {
  auto *columns = new QHBoxLayout(this);
  columns->setContentsMargins(16, 10, 16, 12);
  columns->setSpacing(40);
  columns->addLayout(buildChoicesColumn());
  columns->addLayout(buildActionsColumn());
  for (QPushButton *button : {setButton, uploadButton}) keepDesignSize(button, {124, 28});
  keepDesignSize(startRealTimeButton, {124, 32});
  // The dialog takes the size its texts need, in any language and font, and keeps it.
  columns->setSizeConstraint(QLayout::SetFixedSize);

  connect(sensorList, &QListWidget::itemClicked, this, &ConnectionDialog::toggleSensor);
  connect(startRealTimeButton, &QPushButton::clicked, this,
          [this] { startAndClose(StartMode::Measurement); });
  connect(setButton, &QPushButton::clicked, this, &ConnectionDialog::sendSettings);
  connect(uploadButton, &QPushButton::clicked, this, [this] { startAndClose(StartMode::Upload); });
  // Closing this way still saves the settings, because reject ends in done.
  connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

QLayout *ConnectionDialog::buildChoicesColumn() {
  auto *column = new QVBoxLayout;
  column->setSpacing(4);
  sensorListLabel = new QLabel(tr("Connect to:"));
  sensorList = new QListWidget;
  sensorList->setToolTip(tr("Select target device"));
  // The marks "(1)", "(2)" and three spaces line the serial numbers up only in a fixed pitch.
  QFont fixed(QStringLiteral("DejaVu Sans Mono"));
  fixed.setStyleHint(QFont::TypeWriter);
  fixed.setPixelSize(12);
  sensorList->setFont(fixed);
  sensorList->setMinimumWidth(236);
  sensorList->setFixedHeight(90);
  selectionCount = new QLabel;
  column->addWidget(sensorListLabel);
  column->addWidget(sensorList);
  column->addWidget(selectionCount);
  column->addSpacing(8);

  auto *grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(6);
  // Only the index of an entry is passed on and saved, not its text. Reordering the entries or
  // inserting one would change what a stored index selects.
  auto combo = [](const QStringList &items, const QString &hint) {
    auto *box = new QComboBox;
    box->addItems(items);
    box->setToolTip(hint);
    return box;
  };
  // The fat thickness in millimetres, kept in tenths of a millimetre; typed with a point in every
  // locale, the way the settings file and the data's header write it.
  auto thicknessBox = [this](int ch, const QString &hint) {
    auto *box = new QDoubleSpinBox;
    box->setLocale(QLocale::c());
    box->setRange(ThickMin / 10.0, ThickMax / 10.0);
    box->setDecimals(1);
    box->setSingleStep(0.1);
    box->setSuffix(QStringLiteral("mm"));
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    box->setToolTip(hint);
    box->setValue(choices.thickness[ch] / 10.0);
    // Connected after the first setValue, so that building the box does not write back into
    // choices. A box at 5.3 mm stores 53; the rounding absorbs the binary error of the product,
    // which truncation could turn into 52.
    connect(box, &QDoubleSpinBox::valueChanged, this,
            [this, ch](double mm) { choices.thickness[ch] = qRound(mm * 10); });
    return box;
  };
  rateLabel = new QLabel(tr("Sampling Rate:"));
  rateBox = combo({"0.05s", "0.1s", "0.2s", "0.5s", "1.0s", "5.0s"}, tr("Select measurement interval"));
  thicknessLabel = new QLabel(tr("Fat Thick:(1)"));
  thicknessBox1 = thicknessBox(0, tr("Input fat thick of CH1"));
  thickness2Label = new QLabel(QStringLiteral("(2)"));
  thicknessBox2 = thicknessBox(1, tr("Input fat thick of CH2"));
  // The second channel's box comes and goes with the second sensor; the row keeps its place.
  for (QWidget *w : std::initializer_list<QWidget *>{thickness2Label, thicknessBox2}) {
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
  }
  auto *thicknessRow = new QHBoxLayout;
  thicknessRow->addWidget(thicknessBox1, 1);
  thicknessRow->addWidget(thickness2Label);
  thicknessRow->addWidget(thicknessBox2, 1);
  accelerometerLabel = new QLabel(tr("Acc. Range:"));
  accelerometerBox = combo({"+/-2G", "+/-4G", "+/-8G", "+/-16G"}, tr("Select range of accelerometer"));
  gyroscopeLabel = new QLabel(tr("Gyro. Range:"));
  gyroscopeBox = combo({"+/-125deg/s", "+/-250deg/s", "+/-500deg/s", "+/-1000deg/s", "+/-2000deg/s"},
                       tr("Select range of gyroscope"));
  // Index 4 is the last entry, +/-2000deg/s. It holds until loadSettings sets the index from the
  // file on showing.
  gyroscopeBox->setCurrentIndex(4);
  autoOffLabel = new QLabel(tr("Auto  Off:"));
  autoOffBox =
      combo({tr("Disable"), tr("10 min"), tr("30 min"), tr("1 hour")}, tr("Select auto power off time"));

  grid->addWidget(rateLabel, 0, 0);
  grid->addWidget(rateBox, 0, 1);
  grid->addWidget(thicknessLabel, 1, 0);
  grid->addLayout(thicknessRow, 1, 1, 1, 2);
  grid->addWidget(accelerometerLabel, 2, 0);
  grid->addWidget(accelerometerBox, 2, 1);
  grid->addWidget(gyroscopeLabel, 3, 0);
  grid->addWidget(gyroscopeBox, 3, 1);
  grid->addWidget(autoOffLabel, 4, 0);
  grid->addWidget(autoOffBox, 4, 1);
  // The empty third column takes the spare width, so the combo boxes stay narrow while the
  // thickness row spans into it.
  grid->setColumnStretch(2, 1);
  column->addLayout(grid);
  column->addStretch(1);
  return column;
}

QLayout *ConnectionDialog::buildActionsColumn() {
  auto button = [](const QString &text, const QString &hint) {
    auto *b = new QPushButton(text);
    b->setToolTip(hint);
    // Push buttons in a dialog are auto-default and would take the Enter key when focused. With
    // that off, Enter goes to the Close button, the default one.
    b->setAutoDefault(false);
    return b;
  };
  auto group = [](const QString &title, std::initializer_list<QWidget *> parts) {
    auto *box = new QGroupBox(title);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(18, 8, 18, 10);
    for (QWidget *part : parts) layout->addWidget(part);
    return box;
  };
  setButton = button(tr("Set"), tr("Set measurement condition  to selected device"));
  uploadButton = button(tr("Upload"), tr("Upload data from selected device"));
  storageGroup = group(tr("Storage Mode"), {setButton, uploadButton});
  checkSensorsBox = new QCheckBox(tr("Check Sensors"));
  checkSensorsBox->setToolTip(tr("Select check mode"));
  startRealTimeButton = button(tr("Start"), tr("Start real time mode measurement"));
  realTimeGroup = group(tr("Real time Mode"), {checkSensorsBox, startRealTimeButton});
  closeButton = new QPushButton(tr("Close"));
  closeButton->setToolTip(tr("Close this dialog box"));
  closeButton->setAutoDefault(false);
  closeButton->setDefault(true);

  auto *column = new QVBoxLayout;
  column->setSpacing(8);
  column->addWidget(storageGroup);
  column->addWidget(realTimeGroup);
  column->addStretch(1);
  column->addWidget(closeButton, 0, Qt::AlignRight);
  return column;
}

// Each control carries its member's name as object name, for accessibility and test tools.
void ConnectionDialog::nameWidgets() {
  nameObjects({
      {sensorListLabel, "sensorListLabel"},
      {rateLabel, "rateLabel"},
      {thicknessLabel, "thicknessLabel"},
      {thickness2Label, "thickness2Label"},
      {accelerometerLabel, "accelerometerLabel"},
      {gyroscopeLabel, "gyroscopeLabel"},
      {selectionCount, "selectionCount"},
      {autoOffLabel, "autoOffLabel"},
      {sensorList, "sensorList"},
      {rateBox, "rateBox"},
      {accelerometerBox, "accelerometerBox"},
      {gyroscopeBox, "gyroscopeBox"},
      {autoOffBox, "autoOffBox"},
      {thicknessBox1, "thicknessBox1"},
      {thicknessBox2, "thicknessBox2"},
      {storageGroup, "storageGroup"},
      {realTimeGroup, "realTimeGroup"},
      {setButton, "setButton"},
      {uploadButton, "uploadButton"},
      {startRealTimeButton, "startRealTimeButton"},
      {closeButton, "closeButton"},
      {checkSensorsBox, "checkSensorsBox"},
  });
}

// Replacing the items drops the marks shown so far; prepareForShowing sets them again from
// choices. Each item must already begin with three characters of mark, or its serial would be cut
// short.
void ConnectionDialog::offerSensors(const QStringList &items) {
  sensorList->clear();
  sensorList->addItems(items);
}

void ConnectionDialog::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  prepareForShowing();
}

// Brings the dialog in line with the settings file and the new sensor list. The order matters:
// loadSettings puts the thickness into choices before the boxes take it from there, and stale
// sensors are dropped before the buttons and marks are derived from choices.
void ConnectionDialog::prepareForShowing() {
  loadSettings();
  thicknessBox1->setValue(choices.thickness[0] / 10.0);
  thicknessBox2->setValue(choices.thickness[1] / 10.0);
  if (choices.count > 0) {
    int found = 0;
    for (int i = 0; i < sensorList->count(); ++i) {
      const QString serial = serialOfItem(sensorList->item(i)->text());
      for (int k = 0; k < choices.count; ++k)
        if (serial == choices.serials[k]) ++found;
    }
    // The earlier choice is kept as a whole or not at all: with two sensors chosen and one of them
    // listed, found is 1 and both are forgotten.
    if (found < choices.count) {
      choices.serials[0].clear();
      choices.serials[1].clear();
      choices.count = 0;
    }
  }
  updateControls();
  sensorList->setCurrentRow(-1);
  markChosenSensors();
}

// Rewrites every item from choices, so a sensor that moved from second to first place gets its new
// number. The tests of count keep a cleared serial from matching an item.
void ConnectionDialog::markChosenSensors() {
  for (int i = 0; i < sensorList->count(); ++i) {
    QListWidgetItem *item = sensorList->item(i);
    const QString serial = serialOfItem(item->text());
    QString mark = Unmarked;
    if (choices.count > 0 && serial == choices.serials[0])
      mark = QStringLiteral("(1)");
    else if (choices.count > 1 && serial == choices.serials[1])
      mark = QStringLiteral("(2)");
    item->setText(mark + serial);
  }
}

// The mark in the item's text tells whether the click selects or deselects. With two sensors
// already chosen, a click on an unmarked one changes nothing.
void ConnectionDialog::toggleSensor() {
  QListWidgetItem *item = sensorList->currentItem();
  if (!item) return;
  const QString text = item->text();
  const QString serial = serialOfItem(text);
  if (!text.startsWith(Unmarked)) {
    // Keeps the chosen serials packed from the front. With A and B chosen, deselecting A moves B
    // to the first place and its mark from (2) to (1); deselecting B just clears the second place.
    if (choices.serials[0] == serial) choices.serials[0] = choices.serials[1];
    choices.serials[1].clear();
    --choices.count;
    markChosenSensors();
  } else if (choices.count < 2) {
    choices.serials[choices.count] = serial;
    ++choices.count;
    // This is a printf format, not a QString placeholder: %1d is a number at least one digit wide,
    // so the first sensor gets "(1)". The count was raised just before, since marks count from one
    // and the serials from zero.
    item->setText(QString::asprintf("(%1d)", choices.count) + serial);
  }
  updateControls();
}

void ConnectionDialog::updateControls() {
  selectionCount->setText(tr("%1 selected.(max. 2)").arg(choices.count));
  startRealTimeButton->setEnabled(choices.count > 0);
  setButton->setEnabled(choices.count > 0);
  // Upload takes exactly one sensor, while Start and Set accept one or two.
  uploadButton->setEnabled(choices.count == 1);
  thickness2Label->setVisible(choices.count == 2);
  thicknessBox2->setVisible(choices.count == 2);
}

// Copies the controls that do not report their changes. The thickness is absent because its boxes
// write to choices on each change.
void ConnectionDialog::takeListChoices() {
  choices.rateItem = rateBox->currentIndex();
  choices.accItem = accelerometerBox->currentIndex();
  choices.gyroItem = gyroscopeBox->currentIndex();
  choices.autoOffItem = autoOffBox->currentIndex();
  // The bounds test protects the table lookup; the first entry, Disable, and an empty selection of
  // -1 both give 0 minutes.
  choices.autoOffMinutes = choices.autoOffItem >= 1 && choices.autoOffItem < AutoOffCount
                               ? AutoOffMinutes[choices.autoOffItem]
                               : 0;
  choices.checkSensors = checkSensorsBox->isChecked();
}

void ConnectionDialog::startAndClose(StartMode mode) {
  takeListChoices();
  // Cleared so that a failure does not report the code of an earlier attempt.
  choices.status = 0;
  // On failure the dialog stays open with the choices intact, so the operator can try again. With
  // no actions set, the error shows code 0.
  if (actions && actions->start(mode, choices))
    accept();
  else
    showConnectionError();
}

// Sends the settings to each chosen sensor in turn and then disconnects it. The start in
// ResolveOnly mode must succeed first, as a failure returns before anything is sent.
void ConnectionDialog::sendSettings() {
  takeListChoices();
  choices.status = 0;
  if (!actions || !actions->start(StartMode::ResolveOnly, choices)) {
    showConnectionError();
    return;
  }
  actions->sendSettings(0);
  if (choices.count == 2) {
    actions->sendSettings(1);
    op.showNotice(tr("Set up %1 and %2.").arg(choices.serials[0], choices.serials[1]));
    // The dialog stays open after Set, so the channels opened for it are released here.
    actions->disconnectChannel(0);
    actions->disconnectChannel(1);
  } else {
    op.showNotice(tr("Set up %1.").arg(choices.serials[0]));
    actions->disconnectChannel(0);
  }
}

// The status packs the sensor's place and the code into one number: 19 gives 19 / 16 = 1, the
// second sensor, and 19 % 16 = 3 as the code. The clamp keeps the index within the two serials, so
// 40 also names the second.
void ConnectionDialog::showConnectionError() {
  const int index = std::clamp(choices.status / 16, 0, 1);
  op.showNotice(tr("Unable to connect %1. code=%2").arg(choices.serials[index]).arg(choices.status % 16));
}

// Accepting and rejecting both pass through here, so the settings are saved either way. If saving
// fails, the error is shown and the dialog still closes.
void ConnectionDialog::done(int result) {
  saveSettings();
  QDialog::done(result);
}

// Sets the combo boxes directly but puts the thickness only into choices; prepareForShowing
// carries it on to the boxes.
void ConnectionDialog::loadSettings() {
  const DialogSettings s = settings_file::loadDialogSettings(iniFileName);
  rateBox->setCurrentIndex(s.rate);
  choices.thickness[0] = s.thickness[0];
  choices.thickness[1] = s.thickness[1];
  accelerometerBox->setCurrentIndex(s.accRange);
  gyroscopeBox->setCurrentIndex(s.gyroRange);
  autoOffBox->setCurrentIndex(s.autoOff);
}

// The thickness is taken from choices, which holds it in whole tenths of a millimetre, so no
// conversion is needed. The chosen sensors and the check box are not written.
void ConnectionDialog::saveSettings() {
  DialogSettings s;
  s.rate = rateBox->currentIndex();
  s.thickness[0] = choices.thickness[0];
  s.thickness[1] = choices.thickness[1];
  s.accRange = accelerometerBox->currentIndex();
  s.gyroRange = gyroscopeBox->currentIndex();
  s.autoOff = autoOffBox->currentIndex();
  const Outcome result = settings_file::saveDialogSettings(iniFileName, s);
  if (!result.ok()) op.showError(result.message);
}
