#pragma once

#include <H5Cpp.h>

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

#include "files/snirf/shuffled_deflate.h"

// The HDF5 pieces the SNIRF export is made of. Strings are variable-length UTF-8, integers scalar
// 32-bit; the C++ library reports failures by throwing H5::Exception, which the caller catches.
namespace hdf5_output {

void writeString(const H5::Group &group, const char *name, const QString &value);
void writeStrings(const H5::Group &group, const char *name, const QStringList &values);
void writeInt(const H5::Group &group, const char *name, int32_t value);

constexpr int MaxChunkValues = 32768;  // 256 KiB of doubles per chunk

// Fills `rows` rows of `width` values, starting at row `first`, into `out` (row after row).
using RowFill = std::function<void(int first, int rows, double *out)>;

// A data set of `rows` rows of `width` values (a vector when `vector` is set, width 1), written front
// to back a few rows at a time. The values are given as doubles and stored as 64-bit floats, or as
// 32-bit floats when each is one exactly. Each chunk is packed by `packer` and written
// once full, so the memory used is one chunk whatever the length, and several data sets can be
// filled side by side from one pass over the record.
class DoublesOutput {
 public:
  DoublesOutput(const H5::Group &group, const char *name, int rows, int width, bool vector,
                ShuffledDeflate &packer, StoredAs storedAs = StoredAs::Float64);

  // Appends the next `count` rows (no more than the rows left), filled by `fill`.
  void append(int count, const RowFill &fill);
  const H5::DataSet &dataSet() const { return set_; }

 private:
  void writeChunk();

  H5::DataSet set_;
  std::string name_;
  ShuffledDeflate &packer_;
  StoredAs storedAs_;
  int rows_, width_, chunkRows_;
  int written_ = 0;  // rows in the chunks already written
  int filled_ = 0;   // rows in the chunk being filled
  std::vector<double> chunk_;
};

// A whole data set at once, as above; a small one uncompressed in its header.
H5::DataSet writeDoubles(const H5::Group &group, const char *name, int rows, int width, bool vector,
                         ShuffledDeflate &packer, const RowFill &fill);

// A second name for a data set already written (a hard link: readers see an ordinary data set).
void writeLink(const H5::Group &group, const char *name, const H5::DataSet &existing);

}  // namespace hdf5_output
