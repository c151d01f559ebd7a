#include "worksheet/sheet_painter.h"

#include <iterator>

namespace umbro::worksheet {
namespace {

// Pen widths and mark sizes, millimetres.
constexpr double FrameMm = 0.2, AxisMm = 0.3, CurveMm = 0.45, ScaleBarPenMm = 0.5;
constexpr double FootRadiusMm = 2.5, HourDotMm = 0.8, StepDotMm = 0.35;
constexpr double CentimetreTickMm = 1.5, ScaleEndTickMm = 3;
// The foot's circle and cross have always come out with the finest pen of the PDF (one dot
// at its 1200 dpi), thinner than the lines through them.
constexpr double FootPenMm = 25.4 / 1200;
constexpr SheetColour Black{0, 0, 0};
constexpr SheetColour FrameGrey{160, 160, 164};
constexpr SheetColour FooterGrey{128, 128, 128};
// One colour per date, dark enough for a black-and-white printer to keep them apart.
constexpr SheetColour CurveColours[] = {{0, 60, 170}, {190, 30, 30}, {0, 120, 50},
                                        {150, 80, 0}, {120, 0, 140}, {0, 120, 130}};

void PaintAxes(SheetPainter& p, const Worksheet& w) {
  const Stroke frame{FrameGrey, FrameMm};
  p.Line({w.Plot.Left, w.Plot.Top}, {w.Plot.Right, w.Plot.Top}, frame);
  p.Line({w.Plot.Right, w.Plot.Top}, {w.Plot.Right, w.Plot.Bottom}, frame);
  p.Line({w.Plot.Right, w.Plot.Bottom}, {w.Plot.Left, w.Plot.Bottom}, frame);
  p.Line({w.Plot.Left, w.Plot.Bottom}, {w.Plot.Left, w.Plot.Top}, frame);
  p.Line(w.West, w.East, frame);
  const Stroke axis{Black, AxisMm};
  p.Line(w.North, w.South, axis);
  for (const TextBox& t : w.CompassLabels) p.Text(t, Black);
  const Stroke foot{Black, FootPenMm};
  p.Circle(w.Foot, FootRadiusMm, foot);
  p.Line({w.Foot.x - FootRadiusMm, w.Foot.y}, {w.Foot.x + FootRadiusMm, w.Foot.y}, foot);
  p.Line({w.Foot.x, w.Foot.y - FootRadiusMm}, {w.Foot.x, w.Foot.y + FootRadiusMm}, foot);
}

void PaintCurve(SheetPainter& p, const DayCurve& c, const SheetColour& colour) {
  const Stroke curve{colour, CurveMm, true};
  for (const auto& run : c.Runs) {
    if (run.size() > 1) p.Polyline(run, curve);
  }
  for (const Arrow& a : c.Arrows) p.Arrowhead(a, colour);
  for (const PagePoint& s : c.StepMarks) p.Dot(s, StepDotMm, colour);
  for (const HourMark& h : c.HourMarks) {
    p.Dot(h.At, HourDotMm, colour);
    if (h.Label) p.Text(*h.Label, Black);
  }
  if (c.DateLabel) p.Text(*c.DateLabel, colour);
}

void PaintScaleBar(SheetPainter& p, const Worksheet& w) {
  const Stroke bar{Black, ScaleBarPenMm};
  p.Line(w.ScaleStart, w.ScaleEnd, bar);
  // The end ticks lie inside the bar, so that its printed length is 10 cm from edge to edge.
  const int centimetres = static_cast<int>(ScaleBarMm / MmPerCm);
  const double inset = ScaleBarPenMm / 2;
  for (int i = 0; i <= centimetres; ++i) {
    const bool end = i == 0 || i == centimetres;
    const double x = w.ScaleStart.x + i * MmPerCm + (i == 0 ? inset : i == centimetres ? -inset : 0);
    p.Line({x, w.ScaleStart.y - (end ? ScaleEndTickMm : CentimetreTickMm)}, {x, w.ScaleStart.y}, bar);
  }
  p.Text(w.ScaleLabel, Black);
  p.Text(w.Footer, FooterGrey);
}

}  // namespace

void PaintWorksheet(const Worksheet& w, SheetPainter& painter) {
  for (const TextBox& t : w.Header) painter.Text(t, Black);
  PaintAxes(painter, w);
  for (std::size_t i = 0; i < w.Curves.size(); ++i) {
    PaintCurve(painter, w.Curves[i], CurveColours[i % std::size(CurveColours)]);
  }
  PaintScaleBar(painter, w);
}

}  // namespace umbro::worksheet
