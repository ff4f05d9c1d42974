// What File > Print puts on the page: the chart with its read-outs, under the record's name and
// each channel's sensor and times.
#include <QLabel>

#include "app/main_window.h"
#include "app/window_printer.h"

Printout MainWindow::printout() const {
  Printout out;
  out.sheet = measurementTab;
  out.area = chartFrame->geometry();
  for (const QLabel *readout : {stO2Caption, stO2Readout1, stO2Readout2, hbCaption, hbReadout1, hbReadout2,
                                batteryReadout1, batteryReadout2})
    out.area |= readout->geometry();
  out.heading << windowTitle();
  for (const QLabel *info : {channel1Info, channel2Info})
    if (!info->text().isEmpty()) out.heading << info->text();
  return out;
}
