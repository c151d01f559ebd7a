// The worksheet on paper: the painter that draws the laid-out page into a one-page vector PDF
// at true scale with libharu, the same on the desktop and in the browser (no Qt, no files of
// its own). Texts are set in the PDF's base-14 Helvetica with the Windows-1252 (WinAnsi)
// letters, which hold those of German, French and Spanish.
#pragma once

#include <cstdio>
#include <string>

#include "console/finished_file.h"
#include "worksheet/worksheet.h"

namespace umbro::worksheet {

// The page as the bytes of a one-page PDF of the worksheet's paper (uncompressed, without
// dates or identifiers, so that one page gives one file); empty when libharu fails (no
// memory). Texts are UTF-8; a letter outside Windows-1252, or a byte that is no UTF-8,
// prints as "?".
std::string WorksheetPdfBytes(const Worksheet& w);

// The page's PDF written to `file`: Written, or Failed with the cause when a write fails.
console::FileOutcome PaintWorksheetPdf(const Worksheet& w, std::FILE* file);

// The UTF-8 text in Windows-1252, each letter it lacks (and each byte that is no UTF-8) as "?".
std::string WinAnsiText(const std::string& utf8);

}  // namespace umbro::worksheet
