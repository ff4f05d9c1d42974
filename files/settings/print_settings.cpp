/*
 * Carries the print choice between its structure and two text keys of the settings file, where an
 * absent key reads as empty text.
 */
#include "files/settings/print_settings.h"

#include "files/settings/ini_file.h"

namespace settings_file {

namespace {
const QString Print = QStringLiteral("Print");
}  // namespace

PrintChoice loadPrintChoice(const QString &iniFileName) {
  const IniFile ini = IniFile::load(iniFileName);
  return {ini.readText(Print, QStringLiteral("Printer")), ini.readText(Print, QStringLiteral("PdfFile"))};
}

Outcome savePrintChoice(const QString &iniFileName, const PrintChoice &choice) {
  // Loading first keeps the file's other sections, since save writes out the whole list of lines.
  IniFile ini = IniFile::load(iniFileName);
  ini.writeText(Print, QStringLiteral("Printer"), choice.printer);
  ini.writeText(Print, QStringLiteral("PdfFile"), choice.pdfFile);
  return saveIni(ini, iniFileName);
}

}  // namespace settings_file
