// The parts a laid-out worksheet is made of: the paper, points and rectangles of the page,
// texts in their boxes, arrows, hour marks, the curve of each date and the whole sheet.
// Page coordinates are millimetres from the page's top left corner, x to the right, y down.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shadow/shadow_day.h"

namespace umbro::worksheet {

using astro::TCalDate;

enum class Paper { A4, Letter };

struct PaperSize {
  const char* Name;  // as --paper takes it
  Paper Kind;
  double WidthMm, HeightMm;
};
inline constexpr PaperSize PaperSizes[] = {{"a4", Paper::A4, 210.0, 297.0},
                                           {"letter", Paper::Letter, 215.9, 279.4}};

struct PagePoint {
  double x = 0, y = 0;  // millimetres
};

struct PageRect {
  double Left = 0, Top = 0, Right = 0, Bottom = 0;  // millimetres
  bool Contains(const PagePoint& p) const {
    return p.x >= Left && p.x <= Right && p.y >= Top && p.y <= Bottom;
  }
  bool Contains(const PageRect& r) const {
    return Contains(PagePoint{r.Left, r.Top}) && Contains(PagePoint{r.Right, r.Bottom});
  }
};

// A text in its box; the painter fits it into the box with the given alignment, wrapping
// only when Wrap is set. Font sizes in points.
struct TextBox {
  enum class Align { Left, Centre, Right };
  std::string Text;  // UTF-8
  PageRect Box;
  double FontPt = 9;
  bool Bold = false;
  Align Alignment = Align::Left;
  bool Wrap = false;
};

// An arrowhead where a curve leaves the plot area: Tip on the area's edge, pointing out.
struct Arrow {
  PagePoint Tip, Left, Right;
};

struct HourMark {
  std::int32_t Hour = 0;          // full hour of the local clock, 0 ... 24
  PagePoint At;                   // inside the plot area
  std::optional<TextBox> Label;   // "10h"; absent when no room is left inside the area
};

struct DayCurve {
  TCalDate Date;
  std::vector<std::vector<PagePoint>> Runs;  // the visible pieces, each in time order
  std::vector<Arrow> Arrows;
  std::vector<HourMark> HourMarks;           // only those inside the plot area
  std::vector<PagePoint> StepMarks;          // interval steps between the full hours
  std::optional<TextBox> DateLabel;
  bool SunUp = false;                        // the Sun rises above 2.5 deg on this date
};

struct Worksheet {
  PaperSize Size;
  PageRect Plot;                   // curves, marks and labels stay inside it
  PagePoint Foot;                  // where the stick stands
  PagePoint North, South, West, East;  // ends of the lines through the foot
  std::vector<TextBox> CompassLabels;  // N, S, W, E
  std::vector<DayCurve> Curves;        // one per date, in the setting's order
  std::vector<TextBox> Header;         // title, place, dates and clock, how to use the sheet
  PagePoint ScaleStart, ScaleEnd;      // the scale bar, 100 mm long
  TextBox ScaleLabel;                  // "10 cm"
  TextBox Footer;
};

inline constexpr double ScaleBarMm = 100;
inline constexpr double MmPerCm = 10;

}  // namespace umbro::worksheet
