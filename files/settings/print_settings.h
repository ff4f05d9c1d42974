#pragma once

#include <QString>

#include "files/settings/settings_file.h"

// Where Print went last, kept in the settings file's section "Print": a printer by name, or a PDF
// file. Both empty when nothing was chosen yet.
struct PrintChoice {
  QString printer;
  QString pdfFile;
};

namespace settings_file {

PrintChoice loadPrintChoice(const QString &iniFileName);
Outcome savePrintChoice(const QString &iniFileName, const PrintChoice &choice);

}  // namespace settings_file
