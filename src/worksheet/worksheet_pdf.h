// The worksheet on paper: the painter that draws the laid-out page into a vector PDF with
// Qt's QPdfWriter at true scale. Needs a QGuiApplication (fonts).
#pragma once

#include <cstdio>
#include <string>

#include "worksheet/worksheet.h"

namespace umbro::app {

// Draws the page into a one-page PDF of the worksheet's paper, written to `file`; false with
// the cause in `why` when a write fails. Texts are UTF-8; a letter the font lacks shows as
// the replacement character.
bool PaintWorksheetPdf(const Worksheet& w, std::FILE* file, std::string& why);

}  // namespace umbro::app
