// The worksheet on paper: the painter that draws the laid-out page into a vector PDF with
// Qt's QPdfWriter at true scale. Needs a QGuiApplication (fonts).
#pragma once

#include <cstdio>
#include <string>

#include "console/finished_file.h"
#include "worksheet/worksheet.h"

namespace umbro::worksheet {

// Draws the page into a one-page PDF of the worksheet's paper, written to `file`: Written, or
// Failed with the cause when a write fails. Texts are UTF-8; a letter the font lacks shows as
// the replacement character.
console::FileOutcome PaintWorksheetPdf(const Worksheet& w, std::FILE* file);

}  // namespace umbro::worksheet
