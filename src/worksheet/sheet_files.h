// The --table and --worksheet files: the table of the Sun and the shadow (CSV) and the
// laid-out page through a PDF painter, each finished before either takes its name.
#pragma once

#include <cstdio>
#include <functional>
#include <ostream>
#include <string>

#include "console/finished_file.h"
#include "worksheet/sheet_setting.h"
#include "worksheet/worksheet.h"

namespace umbro::worksheet {

using shadow::Presets;

// Writes a laid-out page as a PDF into `file`: Written, or Failed with the cause when a write
// fails (PaintWorksheetPdf in worksheet_pdf.h).
using PdfPainting = std::function<console::FileOutcome(const Worksheet& w, std::FILE* file)>;

// Writes the table and the worksheet the request asks for, for the presets' place, dates,
// zone and interval, each as a finished file that replaces an existing one; returns 0 when
// both are written, else 2 after one line on `errors` that says why (an existing file then
// stays as it was). `paintPdf` is needed only when the request names a PDF.
int WriteSheetFiles(const SheetRequest& request, const Presets& presets, std::ostream& errors,
                    const PdfPainting& paintPdf = {});

}  // namespace umbro::worksheet
