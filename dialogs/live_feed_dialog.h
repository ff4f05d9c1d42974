#pragma once

#include <QDialog>

#include "files/settings/settings_file.h"

class QCheckBox;
class QLabel;
class QSpinBox;

// Settings > Live feed…: whether the live feed serves other programs on this computer, and on
// which port. The origins allowed to connect are edited in the settings file only.
class LiveFeedDialog : public QDialog {
  Q_OBJECT
 public:
  explicit LiveFeedDialog(QWidget *parent = nullptr);

  void setSettings(const LiveFeedSettings &settings);
  // The shown settings with the operator's choice.
  LiveFeedSettings settings() const;

 private:
  void showAddress();

  LiveFeedSettings shown;
  QCheckBox *enabledBox;
  QSpinBox *portBox;
  QLabel *addressLabel;
};
