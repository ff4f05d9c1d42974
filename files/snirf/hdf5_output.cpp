#include "files/snirf/hdf5_output.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

namespace hdf5_output {

namespace {

// The level declared with the deflate filter; readers take it as information only.
constexpr int DeflateLevel = 1;

H5::StrType stringType() {
  H5::StrType type(H5::PredType::C_S1, H5T_VARIABLE);
  type.setCset(H5T_CSET_UTF8);
  return type;
}

// HDF5 converts strings through a buffer it clears first, 1 MiB unless told otherwise: for the hundred
// short strings of an export that was a fifth of the export's time.
H5::DSetMemXferPropList stringTransfer() {
  constexpr size_t Bytes = 4096;
  H5::DSetMemXferPropList transfer;
  transfer.setBuffer(Bytes, nullptr, nullptr);
  return transfer;
}

}  // namespace

void writeString(const H5::Group &group, const char *name, const QString &value) {
  const H5::StrType type = stringType();
  const std::string text = value.toStdString();
  group.createDataSet(name, type, H5::DataSpace(H5S_SCALAR))
      .write(text, type, H5::DataSpace::ALL, H5::DataSpace::ALL, stringTransfer());
}

void writeStrings(const H5::Group &group, const char *name, const QStringList &values) {
  const H5::StrType type = stringType();
  std::vector<std::string> texts;
  std::vector<const char *> pointers;
  texts.reserve(static_cast<size_t>(values.size()));
  for (const QString &value : values) texts.push_back(value.toStdString());
  for (const std::string &text : texts) pointers.push_back(text.c_str());
  const hsize_t count = pointers.size();
  group.createDataSet(name, type, H5::DataSpace(1, &count))
      .write(pointers.data(), type, H5::DataSpace::ALL, H5::DataSpace::ALL, stringTransfer());
}

void writeInt(const H5::Group &group, const char *name, int32_t value) {
  group.createDataSet(name, H5::PredType::STD_I32LE, H5::DataSpace(H5S_SCALAR))
      .write(&value, H5::PredType::NATIVE_INT32);
}

DoublesOutput::DoublesOutput(const H5::Group &group, const char *name, int rows, int width, bool vector,
                             ShuffledDeflate &packer, StoredAs storedAs)
    : name_(name),
      packer_(packer),
      storedAs_(storedAs),
      rows_(rows),
      width_(std::max(width, 1)),
      chunkRows_(std::clamp(MaxChunkValues / width_, 1, std::max(rows, 1))) {
  const int rank = vector ? 1 : 2;
  const hsize_t dims[2] = {static_cast<hsize_t>(rows), static_cast<hsize_t>(width)};
  H5::DSetCreatPropList layout;
  // A fixed-size data set cannot have a chunk larger than itself, so an empty one stays contiguous.
  if (rows > 0) {
    const hsize_t chunk[2] = {static_cast<hsize_t>(chunkRows_), static_cast<hsize_t>(width)};
    layout.setChunk(rank, chunk);
    // Declared for the readers; the chunks come packed by ShuffledDeflate.
    layout.setShuffle();
    layout.setDeflate(DeflateLevel);
    // Every chunk is written whole, so filling it with the fill value first is wasted work.
    layout.setFillTime(H5D_FILL_TIME_NEVER);
    chunk_.resize(static_cast<size_t>(chunkRows_) * static_cast<size_t>(width_));
  }
  const H5::PredType &type =
      storedAs == StoredAs::Float64 ? H5::PredType::IEEE_F64LE : H5::PredType::IEEE_F32LE;
  set_ = group.createDataSet(name, type, H5::DataSpace(rank, dims), layout);
}

void DoublesOutput::append(int count, const RowFill &fill) {
  count = std::min(count, rows_ - written_ - filled_);
  while (count > 0) {
    const int now = std::min(count, chunkRows_ - filled_);
    fill(written_ + filled_, now, chunk_.data() + static_cast<ptrdiff_t>(filled_) * width_);
    filled_ += now;
    count -= now;
    if (filled_ == chunkRows_ || written_ + filled_ == rows_) writeChunk();
  }
}

void DoublesOutput::writeChunk() {
  // The last chunk is stored whole like every other; readers never see the rows past the end.
  std::fill(chunk_.begin() + static_cast<ptrdiff_t>(filled_) * width_, chunk_.end(), 0.0);
  const std::span<const unsigned char> packed = packer_.pack(chunk_, storedAs_);
  if (packed.empty()) throw H5::DataSetIException("DoublesOutput", "cannot compress " + name_);
  const hsize_t offset[2] = {static_cast<hsize_t>(written_), 0};
  if (H5Dwrite_chunk(set_.getId(), H5P_DEFAULT, 0, offset, packed.size(), packed.data()) < 0)
    throw H5::DataSetIException("H5Dwrite_chunk", "cannot write " + name_);
  written_ += filled_;
  filled_ = 0;
}

H5::DataSet writeDoubles(const H5::Group &group, const char *name, int rows, int width, bool vector,
                         ShuffledDeflate &packer, const RowFill &fill) {
  // A few values (a stim group's marks, the probe) are kept in the data set's header: a chunk and its
  // index would take kilobytes for each, and a record can have thousands of stim groups.
  constexpr int CompactValues = 1024;
  if (rows > 0 && rows * width <= CompactValues) {
    std::vector<double> values(static_cast<size_t>(rows) * static_cast<size_t>(width));
    fill(0, rows, values.data());
    const hsize_t dims[2] = {static_cast<hsize_t>(rows), static_cast<hsize_t>(width)};
    H5::DSetCreatPropList layout;
    layout.setLayout(H5D_COMPACT);
    H5::DataSet set =
        group.createDataSet(name, H5::PredType::IEEE_F64LE, H5::DataSpace(vector ? 1 : 2, dims), layout);
    set.write(values.data(), H5::PredType::NATIVE_DOUBLE);
    return set;
  }
  DoublesOutput output(group, name, rows, width, vector, packer);
  output.append(rows, fill);
  return output.dataSet();
}

void writeLink(const H5::Group &group, const char *name, const H5::DataSet &existing) {
  if (H5Olink(existing.getId(), group.getId(), name, H5P_DEFAULT, H5P_DEFAULT) < 0)
    throw H5::GroupIException("H5Olink", std::string("cannot link ") + name);
}

}  // namespace hdf5_output
