#pragma once

#include <QDialog>

#include "files/settings/settings_file.h"

class QLineEdit;

// Settings > Mark presets…: the label each of the keys 1 to 9 gives the mark it places during a
// measurement.
class MarkPresetsDialog : public QDialog {
  Q_OBJECT
 public:
  explicit MarkPresetsDialog(QWidget *parent = nullptr);

  void setPresets(const MarkPresets &presets);
  MarkPresets presets() const;

 private:
  QLineEdit *labelEdits[MarkPresets::Count];
};
