#include "data/info_label.h"

#include <algorithm>

#include "data/date_time.h"

QString infoLabelText(int ch, const Recording &store, const AcquisitionSettings &settings,
                      const QLocale &locale) {
  QString thickness = QString::asprintf("%.1f", settings.fatThick[ch]);
  thickness.replace(u'.', locale.decimalPoint());
  // Separate fields, so that the interval never reads as a fraction of the start's seconds.
  const QString separator = QStringLiteral(" · ");
  return QStringLiteral("(%1)S/N:").arg(ch + 1) + store.dataId[ch] + QStringLiteral(" @") +
         formatDateTime(QStringLiteral("yyyy/mm/dd hh:nn:ss"), store.startTime[ch]) + separator +
         QStringLiteral("%1 ms").arg(RateInterval[std::clamp(settings.rateIndex, 0, RateCount - 1)]) +
         separator + thickness + QStringLiteral(" mm");
}
