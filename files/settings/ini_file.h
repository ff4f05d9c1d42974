#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// An INI-style settings file held as its lines, so that a write changes only the keys it sets and
// keeps every other section, key, comment, blank line and their order as they were. Section and
// key names compare without regard to case; the first section of a name counts.
class IniFile {
 public:
  static constexpr qint64 SizeMax = 1 << 20;

  // Reads the file; a missing or unreadable file reads as empty. Only a regular file of at most
  // SizeMax bytes is read; anything else (a pipe, a device, a huge file) reads as empty and will not
  // be written over. A UTF-8 byte-order mark at the start is skipped, and written back on save.
  static IniFile load(const QString &path);

  // The key's integer value, or `fallback` when the section or key is absent or the value is not
  // a decimal integer (spaces around it allowed).
  int readInteger(const QString &section, const QString &key, int fallback) const;
  // Replaces the key's value, adding the key at the end of its section and the section at the end
  // of the file when they are absent.
  void writeInteger(const QString &section, const QString &key, int value);
  // A text value as written (UTF-8, spaces around it trimmed), empty when absent; a text written
  // loses its line breaks.
  QString readText(const QString &section, const QString &key) const;
  void writeText(const QString &section, const QString &key, const QString &value);

  // Writes the lines to `path` (creating its folder), replacing the file only when all is written.
  // False without writing when the loaded file was not read whole or `path` is not a regular file.
  bool save(const QString &path) const;

 private:
  // Line index of the section's header, or -1.
  int findSection(const QByteArray &section) const;
  // Line index of the key within the section starting after `header`, or -1.
  int findKey(int header, const QByteArray &key) const;
  int sectionEnd(int header) const;
  QByteArray value(const QString &section, const QString &key) const;

  QList<QByteArray> lines_;
  QByteArray lineEnd_ = "\n";
  bool bom_ = false;
  bool intact_ = true;  // the file was read whole, or there was none
};
