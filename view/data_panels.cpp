/*
 * Keeps the labels around the chart in step with the recording, the activity and the view, which
 * it reads afresh on each call. followChart is the refresh path for values, messages and
 * batteries; styleReadouts is separate and covers what depends on the chosen quantity, the
 * highlighted channel and the channel count. The small setters compare before they write, so a
 * refresh that changes nothing leaves the labels alone.
 */
#include "view/data_panels.h"

#include <QComboBox>
#include <QLabel>

#include "view/chart_canvas.h"
#include "view/chart_colors.h"
#include "view/panel_texts.h"

namespace {

void setFontColour(QLabel *label, QRgb colour) {
  if (label->palette().color(QPalette::WindowText) == QColor(colour)) return;
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, QColor(colour));
  label->setPalette(p);
}

void setBackground(QLabel *label, QRgb colour) {
  // The style sheet text doubles as the record of the last colour: 0xff0000 gives
  // "background-color: rgb(255,0,0);", and an equal text ends the call before Qt has to restyle
  // the label.
  const QString sheet = QStringLiteral("background-color: rgb(%1,%2,%3);")
                            .arg(qRed(colour))
                            .arg(qGreen(colour))
                            .arg(qBlue(colour));
  if (label->styleSheet() == sheet) return;
  label->setStyleSheet(sheet);
  // The sheet reaches the panel's "(1)"/"(2)" mark too; a see-through mark never hides the caption.
  for (QLabel *mark : label->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
    if (mark->styleSheet().isEmpty()) mark->setStyleSheet(QStringLiteral("background: transparent;"));
}

void setText(QLabel *label, const QString &text) {
  if (label->text() != text) label->setText(text);
}

}  // namespace

// All four arguments are kept as references, so they must outlive this object.
DataPanels::DataPanels(const ChartWidgets &widgets, const Recording &store,
                       const MeasurementActivity &activity, const ViewState &view)
    : w(widgets), store(store), activity(activity), view(view) {}

void DataPanels::styleReadouts() {
  const int data = w.quantityBox->currentIndex();
  // Just one channel is highlighted: 0 picks the first read-outs and any other value the second.
  const bool first = view.selectedChannel == 0;
  setFontColour(w.stO2Readout1, channelColour(ChartColor::Fuchsia, first));
  setFontColour(w.stO2Readout2, channelColour(ChartColor::Fuchsia, !first));
  setFontColour(w.hbReadout1, channelColour(hbBrightColour(data), first));
  setFontColour(w.hbReadout2, channelColour(hbBrightColour(data), !first));
  setText(w.hbCaption, w.quantityBox->currentText() + QStringLiteral("[mM]"));
  setFontColour(w.hbCaption, hbBrightColour(data));

  const bool shown = !store.checkMode;
  for (QLabel *label : {w.stO2Caption, w.hbCaption, w.stO2Readout1, w.hbReadout1}) label->setVisible(shown);
  w.stO2Readout2->setVisible(shown && store.channelCount >= 2);
  w.hbReadout2->setVisible(shown && store.channelCount >= 2);
}

void DataPanels::updateReadouts() {
  const int data = w.quantityBox->currentIndex();
  QLabel *const sto2Panels[2] = {w.stO2Readout1, w.stO2Readout2};
  QLabel *const hbPanels[2] = {w.hbReadout1, w.hbReadout2};
  for (int ch = 0; ch < 2; ++ch) {
    const Readout r = readoutFor(store, activity.now(), ch, view.cursorIndex);
    // Without an update the label keeps its old text, which differs from an update without a
    // sample, where dashes replace it.
    if (!r.update) continue;
    setText(sto2Panels[ch], r.sample ? sto2Text(r.sample->sto2) : QString::fromLatin1(Sto2Dashes));
    setText(hbPanels[ch], r.sample ? hbText(hbValue(*r.sample, data)) : QString::fromLatin1(HbDashes));
  }
}

void DataPanels::updateMessageBars() {
  const MessageSlots bars = messageSlots(store, view.selectedChannel, activity.measuring());
  // The second bar is the measure because its height is never changed here, while the first bar's
  // is. Measuring the first would double it again on each refresh.
  const int subHeight = w.secondMessageBar->height();
  if (bars.filled() == 0) {
    for (QLabel *bar : {w.messageBar, w.secondMessageBar}) {
      bar->clear();
      bar->hide();
    }
    return;
  }
  if (bars.filled() == 1) {
    // A lone message may sit in either slot, and it is always shown in the first bar. With a
    // second bar 20 high, that bar becomes 40 high and takes the room of both.
    const PanelMessage &m = bars.slot[0].text.isEmpty() ? bars.slot[1] : bars.slot[0];
    setText(w.messageBar, m.text);
    setBackground(w.messageBar, m.colour);
    w.messageBar->setFixedHeight(2 * subHeight);
    w.messageBar->show();
    w.secondMessageBar->clear();
    w.secondMessageBar->hide();
    return;
  }
  setText(w.messageBar, bars.slot[0].text);
  setBackground(w.messageBar, bars.slot[0].colour);
  setText(w.secondMessageBar, bars.slot[1].text);
  setBackground(w.secondMessageBar, bars.slot[1].colour);
  // Undoes the double height that a lone message may have left behind.
  w.messageBar->setFixedHeight(subHeight);
  w.messageBar->show();
  w.secondMessageBar->show();
}

void DataPanels::updateBatteryReadouts() {
  QLabel *const panels[2] = {w.batteryReadout1, w.batteryReadout2};
  for (int ch = 0; ch < 2; ++ch) {
    // The count is checked first because the current sample means nothing until the channel has
    // received one. The second panel also needs a second channel.
    const bool shown = activity.measuring() && store.count(ch) != 0 && (ch == 0 || store.channelCount >= 2);
    panels[ch]->setVisible(shown);
    if (!shown) continue;
    const float vbat = store.current[ch].vbat;
    setText(panels[ch], battText(vbat));
    setBackground(panels[ch], battColour(vbat));
  }
}

void DataPanels::followChart() {
  if (activity.uploading()) return;
  // Comes before the check for an empty record, so that old values give way to dashes when there
  // are no samples.
  updateReadouts();
  if (store.length() == 0) return;
  updateMessageBars();
  updateBatteryReadouts();
}
