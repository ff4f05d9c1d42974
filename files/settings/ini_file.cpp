/*
 * Holds a settings file as a list of lines, and every lookup or change works by index into that
 * list. Reading goes from findSection to findKey to the text after the "=", and the typed readers
 * convert what comes back. The writers change only the list in memory; nothing reaches the disk
 * until save is called. load also remembers the line ending, the byte-order mark and whether the
 * reading succeeded, and save depends on all three.
 */
#include "files/settings/ini_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "files/csv/number_parse.h"
#include "files/file_check.h"

namespace {

const QByteArray Utf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

bool isSectionHeader(const QByteArray &trimmed) {
  return trimmed.startsWith('[') && trimmed.endsWith(']');
}

// Needs a line that passed isSectionHeader, which makes it at least two characters long: "[ Form
// ]" gives "Form".
QByteArray sectionName(const QByteArray &trimmed) {
  return trimmed.mid(1, trimmed.size() - 2).trimmed();
}

bool sameName(const QByteArray &a, const QByteArray &b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

IniFile IniFile::load(const QString &path) {
  IniFile ini;
  const QFileInfo info(path);
  // A missing file keeps intact_ true, so a later save may create it.
  if (!info.exists()) return ini;
  // A pipe or a device would block the start or never end, and a huge file is not ours: such a
  // file reads as empty and is left alone.
  ini.intact_ = false;
  // intact_ is already false here, so each early return before the full read leaves an object that
  // save refuses to write.
  if (!file_check::canRead(path).ok() || info.size() > SizeMax) return ini;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return ini;
  // Asking for one byte beyond the limit reveals a file that grew after the size check.
  QByteArray text = file.read(SizeMax + 1);
  if (text.size() > SizeMax) return ini;
  ini.intact_ = true;
  // Left in place, the mark would stand before the first line's "[" and that section would not be
  // found.
  if (text.startsWith(Utf8Bom)) {
    text.remove(0, Utf8Bom.size());
    ini.bom_ = true;
  }
  // Splitting an empty text would give one empty line instead of none.
  if (text.isEmpty()) return ini;
  // A single CRLF is enough for save to end every line that way.
  if (text.contains("\r\n")) ini.lineEnd_ = "\r\n";
  // save ends each line itself, so without this "A\nB\n" would gain an empty third line on the way
  // through.
  if (text.endsWith('\n')) text.chop(1);
  ini.lines_ = text.split('\n');
  for (QByteArray &line : ini.lines_)
    if (line.endsWith('\r')) line.chop(1);
  return ini;
}

int IniFile::findSection(const QByteArray &section) const {
  for (int i = 0; i < lines_.size(); ++i) {
    const QByteArray trimmed = lines_[i].trimmed();
    if (isSectionHeader(trimmed) && sameName(sectionName(trimmed), section)) return i;
  }
  return -1;
}

// One past the section's last line: the next header's index, or the number of lines for the last
// section.
int IniFile::sectionEnd(int header) const {
  int i = header + 1;
  while (i < lines_.size() && !isSectionHeader(lines_[i].trimmed())) ++i;
  return i;
}

// The first match wins, so a repeated key further down the section is neither read nor changed.
int IniFile::findKey(int header, const QByteArray &key) const {
  const int end = sectionEnd(header);
  for (int i = header + 1; i < end; ++i) {
    const QByteArray &line = lines_[i];
    const qsizetype equals = line.indexOf('=');
    if (equals < 0) continue;
    const QByteArray name = line.left(equals).trimmed();
    if (name.startsWith(';') || name.startsWith('#')) continue;
    if (sameName(name, key)) return i;
  }
  return -1;
}

QByteArray IniFile::value(const QString &section, const QString &key) const {
  const int header = findSection(section.toUtf8());
  if (header < 0) return {};
  const int line = findKey(header, key.toUtf8());
  if (line < 0) return {};
  // Cuts at the first "=" only, so a value may contain more of them.
  return lines_[line].mid(lines_[line].indexOf('=') + 1).trimmed();
}

int IniFile::readInteger(const QString &section, const QString &key, int fallback) const {
  const QByteArray text = value(section, key);
  int32_t number = 0;
  // Empty text fails to parse, so a key with nothing after its "=" gives the fallback too.
  return csv::parseInteger(text.constData(), static_cast<int>(text.size()), number) ? number : fallback;
}

QString IniFile::readText(const QString &section, const QString &key) const {
  return QString::fromUtf8(value(section, key));
}

void IniFile::writeInteger(const QString &section, const QString &key, int value) {
  writeText(section, key, QString::number(value));
}

void IniFile::writeText(const QString &section, const QString &key, const QString &value) {
  const QByteArray sectionBytes = section.toUtf8();
  const QByteArray keyBytes = key.toUtf8();
  QByteArray bytes = value.toUtf8();
  // A line break in the value would split the entry on save, and its tail could then read as
  // another key or a header.
  bytes.replace('\r', ' ').replace('\n', ' ');
  int header = findSection(sectionBytes);
  if (header < 0) {
    if (!lines_.isEmpty() && !lines_.last().trimmed().isEmpty()) lines_.append(QByteArray());
    lines_.append('[' + sectionBytes + ']');
    header = static_cast<int>(lines_.size()) - 1;
  }
  const int line = findKey(header, keyBytes);
  if (line >= 0) {
    QByteArray &text = lines_[line];
    // Keeps the key as spelled in the file, up to and including the "=": "Rate = 2" set to 5
    // becomes "Rate =5".
    text = text.left(text.indexOf('=') + 1) + bytes;
    return;
  }
  // After the section's last non-blank line, so a blank line before the next section stays there.
  int at = sectionEnd(header);
  while (at > header + 1 && lines_[at - 1].trimmed().isEmpty()) --at;
  // With the header at 4, a key at 5, a blank at 6 and the next header at 7, the new key goes in
  // at 6.
  lines_.insert(at, keyBytes + '=' + bytes);
}

bool IniFile::save(const QString &path) const {
  const QFileInfo info(path);
  if (!intact_ || !file_check::canWrite(path).ok()) return false;
  // QSaveFile does not create missing folders, so a first save into a new folder relies on this.
  QDir().mkpath(info.absolutePath());
  QSaveFile file(path);
  // A settings file may sit in a folder we cannot create files in but be writable itself.
  file.setDirectWriteFallback(true);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (bom_ && file.write(Utf8Bom) != Utf8Bom.size()) {
    file.cancelWriting();
    return false;
  }
  for (const QByteArray &line : lines_) {
    if (file.write(line) != line.size() || file.write(lineEnd_) != lineEnd_.size()) {
      file.cancelWriting();
      return false;
    }
  }
  // QSaveFile puts the new content in place only here, so a failure at this point counts as a
  // failed save.
  return file.commit();
}
