// What the worksheet asks of a painter: lines, polylines, circles, dots, arrowheads and
// texts in boxes, every length in millimetres of the page (x to the right, y down from the
// top left corner). A painter per output (the PDF on the desktop, one for the browser)
// plugs in here without touching the layout; PaintWorksheet draws a laid-out page with it.
#pragma once

#include <cstdint>
#include <vector>

#include "worksheet/worksheet.h"

namespace umbro::worksheet {

struct SheetColour {
  std::uint8_t Red = 0, Green = 0, Blue = 0;
};

// The pen of lines, polylines and circles. Lines end flat at their end points, so that
// what is measured on paper is what is drawn; curves end round. Joins are round.
struct Stroke {
  SheetColour Colour;
  double WidthMm = 0.2;
  bool RoundCap = false;
};

class SheetPainter {
 public:
  virtual ~SheetPainter() = default;
  virtual void Line(const PagePoint& a, const PagePoint& b, const Stroke& stroke) = 0;
  // At least two points, joined in order.
  virtual void Polyline(const std::vector<PagePoint>& points, const Stroke& stroke) = 0;
  // The outline of a circle.
  virtual void Circle(const PagePoint& centre, double radiusMm, const Stroke& stroke) = 0;
  // A filled circle without outline.
  virtual void Dot(const PagePoint& centre, double radiusMm, const SheetColour& colour) = 0;
  // A filled triangle, tip and the two back corners.
  virtual void Arrowhead(const Arrow& arrow, const SheetColour& colour) = 0;
  // The text fitted into its box with its alignment and font size (TextBox); UTF-8, a
  // letter the font lacks shows as the replacement character.
  virtual void Text(const TextBox& text, const SheetColour& colour) = 0;
};

// Draws the laid-out page: header, frame, lines through the foot, compass letters, the
// stick's foot, each date's curve in its colour with arrows, hour and step marks and
// labels, the scale bar and the footer.
void PaintWorksheet(const Worksheet& w, SheetPainter& painter);

}  // namespace umbro::worksheet
