#include "files/hdf5_output.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "files/shuffled_deflate.h"

namespace hdf5_output {

namespace {

constexpr int ChunkValues = 32768;  // 256 KiB of doubles per chunk
// Level 1: on an eight-hour record libdeflate takes about a quarter less time than at level 4 for a
// file 6 % larger (bench/snirf_bench); compression is still a third of the export's time.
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

H5::DataSet writeDoubles(const H5::Group &group, const char *name, int rows, int width, bool vector,
                         const RowFill &fill) {
  const int rank = vector ? 1 : 2;
  const hsize_t dims[2] = {static_cast<hsize_t>(rows), static_cast<hsize_t>(width)};
  const int blockRows = std::clamp(ChunkValues / std::max(width, 1), 1, std::max(rows, 1));
  H5::DSetCreatPropList layout;
  // A fixed-size data set cannot have a chunk larger than itself, so an empty one stays contiguous.
  if (rows > 0) {
    const hsize_t chunk[2] = {static_cast<hsize_t>(blockRows), static_cast<hsize_t>(width)};
    layout.setChunk(rank, chunk);
    // Declared for the readers; the chunks come packed by ShuffledDeflate.
    layout.setShuffle();
    layout.setDeflate(DeflateLevel);
    // Every chunk is written whole, so filling it with the fill value first is wasted work.
    layout.setFillTime(H5D_FILL_TIME_NEVER);
  }
  H5::DataSet set = group.createDataSet(name, H5::PredType::IEEE_F64LE, H5::DataSpace(rank, dims), layout);
  if (rows == 0) return set;

  const size_t chunkValues = static_cast<size_t>(blockRows) * static_cast<size_t>(width);
  std::vector<double> block(chunkValues);
  ShuffledDeflate packer(chunkValues, DeflateLevel);
  for (int first = 0; first < rows; first += blockRows) {
    const int count = std::min(blockRows, rows - first);
    fill(first, count, block.data());
    // The last chunk is stored whole like every other; readers never see the rows past the end.
    std::fill(block.begin() + static_cast<ptrdiff_t>(count) * width, block.end(), 0.0);
    const std::span<const unsigned char> packed = packer.pack(block.data());
    if (packed.empty()) throw H5::DataSetIException("writeDoubles", std::string("cannot compress ") + name);
    const hsize_t offset[2] = {static_cast<hsize_t>(first), 0};
    if (H5Dwrite_chunk(set.getId(), H5P_DEFAULT, 0, offset, packed.size(), packed.data()) < 0)
      throw H5::DataSetIException("H5Dwrite_chunk", std::string("cannot write ") + name);
  }
  return set;
}

void writeLink(const H5::Group &group, const char *name, const H5::DataSet &existing) {
  if (H5Olink(existing.getId(), group.getId(), name, H5P_DEFAULT, H5P_DEFAULT) < 0)
    throw H5::GroupIException("H5Olink", std::string("cannot link ") + name);
}

}  // namespace hdf5_output
