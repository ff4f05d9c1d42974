/*
 * Edits the switch and port of the live feed and shows the resulting local address. The caller
 * passes the current values to setSettings and reads the edited ones from settings; nothing is
 * applied or stored here. Signals keep the port box and the address in step with the edits.
 */
#include "dialogs/live_feed_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/object_names.h"

LiveFeedDialog::LiveFeedDialog(QWidget *parent) : QDialog(parent) {
  setWindowTitle(tr("Live Feed"));
  enabledBox = new QCheckBox(tr("Send the samples to other programs on this computer"), this);
  portBox = new QSpinBox(this);
  // Port 0 is left out, since it asks the system for an arbitrary port and the address shown would
  // be wrong.
  portBox->setRange(1, 65535);
  addressLabel = new QLabel(this);
  addressLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto *note = new QLabel(tr("Only programs on this computer can connect. Web pages need their origin "
                             "listed under AllowedOrigins in the settings file."),
                          this);
  note->setWordWrap(true);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  nameObjects({{enabledBox, "enabledBox"}, {portBox, "portBox"}, {addressLabel, "addressLabel"}});

  auto *form = new QFormLayout;
  form->addRow(tr("Port:"), portBox);
  form->addRow(tr("Address:"), addressLabel);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(enabledBox);
  layout->addLayout(form);
  layout->addWidget(note);
  layout->addWidget(buttons);

  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(enabledBox, &QCheckBox::toggled, portBox, &QWidget::setEnabled);
  connect(portBox, &QSpinBox::valueChanged, this, &LiveFeedDialog::showAddress);
}

void LiveFeedDialog::setSettings(const LiveFeedSettings &settings) {
  shown = settings;
  enabledBox->setChecked(settings.enabled);
  // Set explicitly because toggled fires only on a change: an unchecked box given false would
  // leave the port editable. The address below is refreshed for the same reason.
  portBox->setEnabled(settings.enabled);
  portBox->setValue(settings.port);
  showAddress();
}

LiveFeedSettings LiveFeedDialog::settings() const {
  // Starting from the settings passed in keeps the values that have no control here.
  LiveFeedSettings chosen = shown;
  chosen.enabled = enabledBox->isChecked();
  chosen.port = portBox->value();
  return chosen;
}

void LiveFeedDialog::showAddress() {
  addressLabel->setText(QStringLiteral("ws://127.0.0.1:%1").arg(portBox->value()));
}
