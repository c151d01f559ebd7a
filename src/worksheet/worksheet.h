// The schoolyard worksheet's page, laid out without any painting host: the stick's foot,
// the north-south and east-west lines, the shadow tip's curve of each date with its hour
// marks, clipped to the plot area with arrows where it leaves, the header, the 10 cm scale
// bar and the footer. Page coordinates are millimetres from the page's top left corner,
// x to the right, y down; north is up and east to the right, as on a map seen from above.
// True scale: one millimetre on the page is one millimetre of shadow for the setting's stick.
#pragma once

#include "shadow/shadow_day.h"
#include "worksheet/page_geometry.h"
#include "worksheet/sheet_parts.h"

namespace umbro::worksheet {

using shadow::ShadowSetting;

// The name and size (millimetres) of a kind of paper.
const PaperSize& PaperSizeOf(Paper paper);

// Lays out the worksheet for the setting on the paper.
Worksheet LayOutWorksheet(const ShadowSetting& s, Paper paper);

}  // namespace umbro::worksheet
