#pragma once

#include <QLocale>
#include <QString>

#include "data/acquisition.h"
#include "data/recording.h"

// The information line of channel ch over the chart: "(1)S/N:" + dataId + " @" + start time as
// "yyyy/mm/dd hh:nn:ss" + " · <interval> ms · <thickness> mm". Shown text, so the thickness uses
// the locale's decimal separator, with Latin digits in every locale. The one formatter of the line,
// for the first sample of a measurement as for an opened file.
QString infoLabelText(int ch, const Recording &store, const AcquisitionSettings &settings,
                      const QLocale &locale = QLocale());
