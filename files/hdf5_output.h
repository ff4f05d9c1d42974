#pragma once

#include <H5Cpp.h>

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// The HDF5 pieces the SNIRF export is made of. Strings are variable-length UTF-8, integers scalar
// 32-bit; the C++ library reports failures by throwing H5::Exception, which the caller catches.
namespace hdf5_output {

void writeString(const H5::Group &group, const char *name, const QString &value);
void writeStrings(const H5::Group &group, const char *name, const QStringList &values);
void writeInt(const H5::Group &group, const char *name, int32_t value);

// Fills `rows` rows of `width` values, starting at row `first`, into `out` (row after row).
using RowFill = std::function<void(int first, int rows, double *out)>;

// A data set of 64-bit floats with `rows` rows of `width` values; a vector when `vector` is set
// (width 1). Written block by block, each block one chunk, shuffled and deflated, so the memory used
// is one chunk whatever the length.
H5::DataSet writeDoubles(const H5::Group &group, const char *name, int rows, int width, bool vector,
                         const RowFill &fill);

// A second name for a data set already written (a hard link: readers see an ordinary data set).
void writeLink(const H5::Group &group, const char *name, const H5::DataSet &existing);

}  // namespace hdf5_output
