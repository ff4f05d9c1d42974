#include "view/data_panels.h"

#include <QComboBox>
#include <QLabel>

#include "view/chart_colors.h"
#include "view/paint_box.h"
#include "view/panel_texts.h"

namespace {

void setFontColour(QLabel *label, QRgb colour) {
  if (label->palette().color(QPalette::WindowText) == QColor(colour)) return;
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, QColor(colour));
  label->setPalette(p);
}

void setBackground(QLabel *label, QRgb colour) {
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

DataPanels::DataPanels(const ChartWidgets &widgets, const Recording &store,
                       const MeasurementActivity &activity, const ViewState &view)
    : w(widgets), store(store), activity(activity), view(view) {}

void DataPanels::SetDataPanel() {
  const int data = w.DataComboBox->currentIndex();
  const bool first = view.selectedChannel == 0;
  setFontColour(w.Data1Panel, channelColour(ChartColor::Fuchsia, first));
  setFontColour(w.Data12Panel, channelColour(ChartColor::Fuchsia, !first));
  setFontColour(w.Data2Panel, channelColour(hbBrightColour(data), first));
  setFontColour(w.Data22Panel, channelColour(hbBrightColour(data), !first));
  setText(w.Data2NameLabel, w.DataComboBox->currentText() + QStringLiteral("[mM]"));
  setFontColour(w.Data2NameLabel, hbBrightColour(data));

  const bool shown = !store.checkMode;
  for (QLabel *label : {w.Data1NameLabel, w.Data2NameLabel, w.Data1Panel, w.Data2Panel})
    label->setVisible(shown);
  w.Data12Panel->setVisible(shown && store.channelCount >= 2);
  w.Data22Panel->setVisible(shown && store.channelCount >= 2);
}

void DataPanels::UpdateDataPanel() {
  const int data = w.DataComboBox->currentIndex();
  QLabel *const sto2Panels[2] = {w.Data1Panel, w.Data12Panel};
  QLabel *const hbPanels[2] = {w.Data2Panel, w.Data22Panel};
  for (int ch = 0; ch < 2; ++ch) {
    const Readout r = readoutFor(store, activity.now(), ch, view.cursorIndex);
    if (!r.update) continue;
    setText(sto2Panels[ch], r.sample ? sto2Text(r.sample->sto2) : QString::fromLatin1(Sto2Dashes));
    setText(hbPanels[ch], r.sample ? hbText(hbValue(*r.sample, data)) : QString::fromLatin1(HbDashes));
  }
}

void DataPanels::UpdateMessagePanel() {
  const MessageSlots bars = messageSlots(store, view.selectedChannel, activity.measuring());
  const int subHeight = w.SubMsgPanel->height();
  if (bars.filled() == 0) {
    for (QLabel *bar : {w.MsgPanel, w.SubMsgPanel}) {
      bar->clear();
      bar->hide();
    }
    return;
  }
  if (bars.filled() == 1) {
    const PanelMessage &m = bars.slot[0].text.isEmpty() ? bars.slot[1] : bars.slot[0];
    setText(w.MsgPanel, m.text);
    setBackground(w.MsgPanel, m.colour);
    w.MsgPanel->setFixedHeight(2 * subHeight);
    w.MsgPanel->show();
    w.SubMsgPanel->clear();
    w.SubMsgPanel->hide();
    return;
  }
  setText(w.MsgPanel, bars.slot[0].text);
  setBackground(w.MsgPanel, bars.slot[0].colour);
  setText(w.SubMsgPanel, bars.slot[1].text);
  setBackground(w.SubMsgPanel, bars.slot[1].colour);
  w.MsgPanel->setFixedHeight(subHeight);
  w.MsgPanel->show();
  w.SubMsgPanel->show();
}

void DataPanels::UpdateBattPanel() {
  QLabel *const panels[2] = {w.BattPanel1, w.BattPanel2};
  for (int ch = 0; ch < 2; ++ch) {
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
  UpdateDataPanel();
  if (store.length() == 0) return;
  UpdateMessagePanel();
  UpdateBattPanel();
}

void DataPanels::Panel1Resize() {
  const int width = w.PaintBox1->width(), height = w.PaintBox1->height();
  const int subHeight = w.SubMsgPanel->height();
  const int left = (width - w.MsgPanel->width()) / 2;
  const int top = (height - 2 * subHeight) / 2;
  w.MsgPanel->move(left, top);
  w.SubMsgPanel->move(left, top + subHeight);
  w.UploadPanel->move((width - w.UploadPanel->width()) / 2, (height - w.UploadPanel->height()) / 2);
}
