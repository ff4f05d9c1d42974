#pragma once

#include <QDialog>

#include "ui/connection_actions.h"
#include "ui/connection_choices.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class Operator;

// The "Connection Settings" dialog: the operator picks one or two sensors and the acquisition
// settings, then starts a measurement, writes the storage settings or uploads a sensor's log.
class ConnectionDialog : public QDialog {
  Q_OBJECT
 public:
  ConnectionDialog(Operator &op, QWidget *parent = nullptr);

  // What the operator chose; handed to measurement control, which writes Status back.
  ConnectionChoices choices;

  void setActions(ConnectionActions *actions) { this->actions = actions; }
  // Where the dialog's part of the settings file lives.
  void setIniFileName(const QString &path) { iniFileName = path; }

  // The sensors the scan found, as the list shows them: three characters of mark followed by the
  // sensor's serial text. Called before the dialog is shown.
  void offerSensors(const QStringList &items);

 protected:
  void showEvent(QShowEvent *event) override;
  void done(int result) override;

 private:
  void buildControls();
  QLayout *buildChoicesColumn();
  QLayout *buildActionsColumn();
  void nameWidgets();
  void markChosenSensors();
  void toggleSensor();
  void updateControls();
  void prepareForShowing();
  void takeListChoices();
  // Start and Upload: the dialog closes when the measurement or upload begins.
  void startAndClose(StartMode mode);
  void sendSettings();
  void showConnectionError();
  void loadSettings();
  void saveSettings();

  QLabel *sensorListLabel, *selectionCount, *rateLabel, *thicknessLabel, *thickness2Label;
  QLabel *accelerometerLabel, *gyroscopeLabel, *autoOffLabel;
  QListWidget *sensorList;
  QComboBox *rateBox, *accelerometerBox, *gyroscopeBox, *autoOffBox;
  QDoubleSpinBox *thicknessBox1, *thicknessBox2;
  QGroupBox *storageGroup, *realTimeGroup;
  QPushButton *setButton, *uploadButton, *startRealTimeButton, *closeButton;
  QCheckBox *checkSensorsBox;

  Operator &op;
  ConnectionActions *actions = nullptr;
  QString iniFileName;
};

// The serial text of a list item: its text from the fourth character on.
QString serialOfItem(const QString &itemText);
