#pragma once

#include <QStringList>
#include <memory>
#include <optional>

#include "analysis/channel_rows.h"
#include "cli/command_line.h"
#include "data/acquisition.h"
#include "data/recording.h"
#include "files/csv/csv_reader.h"

// What the review commands (stats, kinetics) share: the file, the channel choice and the
// options with a value, and the record read from the file.
struct RecordArguments {
  QString path;
  int channel = 0;  // 1 or 2; 0 when not given
  QStringList options;
  QStringList values;

  // The value given for `option`, if any.
  std::optional<QString> value(const char *option) const;
};

// The file, the channel and the other options, each given once. Prints the problem and `usage` to
// stderr and returns nothing when the arguments are wrong.
std::optional<RecordArguments> parseRecordArguments(const cli::CommandLine &line, const char *usage);

// Parses seconds (a non-negative decimal number); prints the problem when it is not one.
std::optional<double> parseSeconds(const QString &text, const char *option);

// The channel of a command that works on one (kinetics, breakpoint): the one given, or 1. Prints the
// problem and returns nothing when the record has no such channel.
std::optional<int> oneChannel(const RecordArguments &parsed, const Recording &store);

// True when `seconds` lies beyond the end of a record of `length` rows: past the time its last row
// rounds to. Compared before the time becomes a row number, which a huge time would overflow.
bool pastRecord(const ChannelRows &rows, int length, double seconds);

struct LoadedRecord {
  Recording store;
  AcquisitionSettings settings;
};

// Reads the file; on any reader error prints its message to stderr and returns nothing.
std::unique_ptr<LoadedRecord> loadRecord(const QString &path);

// True when `out` cannot take the output made from `in` (file_check::canWrite); says why on stderr.
bool outputRefused(const char *command, const QString &in, const QString &out);

// Reads the file into `record` for `command`; when that fails prints "kelvra-cli <command>:
// <message>" to stderr. The caller turns the result into its exit status.
CsvReadResult readRecordFor(const char *command, const QString &path, LoadedRecord &record);

// For a command that writes what it read: true when the read stopped before the end of the file
// (see CsvReadResult::stopped) and `partial` was not given; either way a stop is said on stderr.
bool refusedPartialRead(const char *command, const QString &path, const CsvReadResult &read, int rows,
                        bool partial);
