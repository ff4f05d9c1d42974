/*
 * Interleaves separately filled columns into rows: with three columns, the second fills out[1],
 * out[4], out[7] and so on.
 */
#include "files/snirf/snirf_series.h"

void snirf::fillSeries(const ExportRecord &record, const std::vector<SnirfSeries> &columns, int first,
                       int count, double *out) {
  const int width = static_cast<int>(columns.size());
  for (const SnirfSeries &column : columns) column.fill(record, column.channel, first, count, out++, width);
}
