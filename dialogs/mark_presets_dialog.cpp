/*
 * Gives each preset label a line edit and converts between those edits and a MarkPresets value.
 * setPresets fills the edits and presets builds a fresh value from them. Nothing is stored on OK,
 * so a change takes effect only when the caller reads it back.
 */
#include "dialogs/mark_presets_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "data/mark.h"

MarkPresetsDialog::MarkPresetsDialog(QWidget *parent) : QDialog(parent) {
  setWindowTitle(tr("Mark Presets"));
  auto *note = new QLabel(tr("During a measurement, keys 1 to 9 place a mark with the label given here. "
                             "The Event button places one without a label."),
                          this);
  note->setWordWrap(true);
  auto *form = new QFormLayout;
  for (int i = 0; i < MarkPresets::Count; ++i) {
    labelEdits[i] = new QLineEdit(this);
    labelEdits[i]->setMaxLength(marks::LabelMax);
    labelEdits[i]->setPlaceholderText(tr("no label"));
    // Names and row titles count from 1 like the keys, the arrays from 0: labelEdits[0] is
    // presetEdit1 and belongs to key 1.
    labelEdits[i]->setObjectName(QStringLiteral("presetEdit%1").arg(i + 1));
    form->addRow(tr("Key %1:").arg(i + 1), labelEdits[i]);
  }
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(note);
  layout->addLayout(form);
  layout->addWidget(buttons);
  setMinimumWidth(360);

  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void MarkPresetsDialog::setPresets(const MarkPresets &presets) {
  for (int i = 0; i < MarkPresets::Count; ++i) labelEdits[i]->setText(presets.labels[i]);
}

MarkPresets MarkPresetsDialog::presets() const {
  MarkPresets chosen;
  // Cleaning happens on reading, so the returned label can differ from the text still in the edit.
  for (int i = 0; i < MarkPresets::Count; ++i) chosen.labels[i] = marks::cleanLabel(labelEdits[i]->text());
  return chosen;
}
