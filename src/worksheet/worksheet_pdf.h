// The worksheet on paper: a thin painter that draws the laid-out page into a vector PDF
// with Qt's QPdfWriter at true scale, and the writing of the --worksheet and --table files.
// Needs a QGuiApplication (fonts).
#pragma once

#include <cstdio>
#include <ostream>
#include <string>

#include "worksheet/sheet_setting.h"
#include "worksheet/worksheet.h"

namespace umbro::app {

// Draws the page into a one-page PDF of the worksheet's paper, written to `file`; false with
// the cause in `why` when a write fails. Texts are UTF-8; a letter the font lacks shows as
// the replacement character.
bool PaintWorksheetPdf(const Worksheet& w, std::FILE* file, std::string& why);

// Writes the table and the worksheet the request asks for, for the presets' place, dates,
// zone and interval, each as a finished file that replaces an existing one; returns 0 when
// both are written, else 2 after one line on `errors` that says why (an existing file then
// stays as it was).
int WriteSheetFiles(const SheetRequest& request, const Presets& presets, std::ostream& errors);

}  // namespace umbro::app
