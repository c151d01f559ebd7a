// The worksheet in the browser: the page's form asks for dates, the stick and the paper; the
// picture's place and clock come from the program's answers; the PDF (and on request the
// table) are laid out and written by the desktop's code and handed to the page as downloads.
#pragma once

#include <string>

#include "simulation/program.h"

namespace umbro::hosts::web {

// The program whose answers give the sheet's place and clock (the page's one program).
void SetWorksheetProgram(const simulation::Program* program);

// The form's request ("month=3&day=20&year=2026&dates=6-21&stick-cm=5&paper=a4&table=1", the
// page's query form, each value as its command-line option takes it) for the program's place
// and clock: the PDF and, with table=1, the CSV handed to the page as downloads named after
// the place; returns an empty text, or one line naming the refused value and the rule.
std::string WriteWorksheetDownloads(const std::string& request);

}  // namespace umbro::hosts::web
