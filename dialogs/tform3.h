#pragma once

#include <QDialog>

#include "ui/connection_actions.h"
#include "ui/connection_choices.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class Operator;
class UpDown;

// The "Connection Settings" dialog: the operator picks one or two sensors and the acquisition
// settings, then starts a measurement, writes the storage settings or uploads a sensor's log.
class TForm3 : public QDialog {
  Q_OBJECT
 public:
  TForm3(Operator &op, QWidget *parent = nullptr);

  // What the operator chose; handed to measurement control, which writes Status back.
  ConnectionChoices Choices;

  void setActions(ConnectionActions *actions) { Actions = actions; }
  // Where the dialog's part of the settings file lives.
  void setIniFileName(const QString &path) { IniFileName = path; }

  // The sensors the scan found, as the list shows them: three characters of mark followed by the
  // sensor's serial text. Called before the dialog is shown.
  void offerSensors(const QStringList &items);

 protected:
  void showEvent(QShowEvent *event) override;
  void done(int result) override;

 private:
  void buildControls();
  void nameWidgets();
  void ListRemake();
  void ListBox1Click();
  void UpdateControls();
  void prepareForShowing();
  void UpDownChangingEx(int tag, int newPosition, bool &allow);
  void takeListChoices();
  // Start (mode 0) and Upload (mode 1): the dialog closes when the measurement or upload begins.
  void startAndClose(StartMode mode);
  void SetButtonClick();
  void showConnectionError();
  void loadSettings();
  void saveSettings();

  QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8;
  QListWidget *ListBox1;
  QComboBox *ComboBox1, *ComboBox2, *ComboBox3, *ComboBox4;
  QLineEdit *Edit1, *Edit2;
  UpDown *UpDown1, *UpDown2;
  QGroupBox *GroupBox1, *GroupBox2;
  QPushButton *SetButton, *UploadButton, *OkButton, *CancelButton;
  QCheckBox *CheckBox1;

  Operator &Op;
  ConnectionActions *Actions = nullptr;
  QString IniFileName;
};

// The serial text of a list item: its text from the fourth character on.
QString serialOfItem(const QString &itemText);
