// The worksheet on paper: a thin painter that draws the laid-out page into a vector PDF
// with Qt's QPdfWriter at true scale, and the writing of the --worksheet and --table files.
// Needs a QGuiApplication (fonts).
#pragma once

#include <ostream>
#include <string>

#include "worksheet/sheet_setting.h"
#include "worksheet/worksheet.h"

namespace umbro::app {

// Draws the page into a one-page PDF of the worksheet's paper; false when the file cannot
// be written.
bool PaintWorksheetPdf(const Worksheet& w, const std::string& fileName);

// Writes the table and the worksheet the request asks for, for the presets' place, dates,
// zone and interval; returns 0 when both are written, else 2 after one line on `errors`
// that says why.
int WriteSheetFiles(const SheetRequest& request, const Presets& presets, std::ostream& errors);

}  // namespace umbro::app
