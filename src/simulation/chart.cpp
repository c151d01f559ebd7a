/*
 * Paints the fixed background of the simulation picture and keeps a bitmap copy of it in the View.
 * DrawHorizonChart compares the key stored with that copy with the key of the current view and
 * answers, then either restores the copy or runs the drawing steps and saves the result. The steps
 * paint over one another, so their order matters: sky, grid, ground, spokes, labels, stick,
 * prompt. Grid, spokes and labels turn an azimuth and an altitude into pixels through
 * ProjectDirection, and the Canvas holds colour, width and text settings from one step to the
 * next.
 */
#include "simulation/chart.h"

#include <array>
#include <string>
#include <vector>

#include "texts/texts.h"

namespace umbro::simulation {

using math::Real;
using math::TPolar;

namespace {
// Shared by the altitude circles, the azimuth arcs, the spokes and their labels, so that the
// labels stay on the lines they name.
constexpr Real GridSpacing = 30 * math::DegToRad;
constexpr std::int32_t FullIntensity = 255;
constexpr std::int32_t StickWidth = 3;
constexpr std::int32_t LabelGapBelow = 5;    // pixels between a horizon point and its label
constexpr std::int32_t LabelGapAbove = 2;    // pixels between an altitude circle and its label

constexpr std::int32_t Transparent = -1;

std::string Degrees(const char* text) { return std::string(text) + math::DegreeSign; }

// Labels of the horizon points at azimuth i x 30 deg, i = -5 ... 6 (from south towards west).
const std::array<std::string, 12>& DirectionLabels() {
  // Built at the first call, so the texts are looked up in the language set at that moment and
  // then kept. An empty entry means a spoke without a label, as at -150, -30, 30 and 150 degrees.
  static const std::array<std::string, 12> labels{
      "", Degrees("AZ=-120"), L_("E"), Degrees("AZ=-60"), "", L_("S"),
      "", Degrees("AZ=60"), L_("W"), Degrees("AZ=120"), "", L_("N")};
  return labels;
}

PixelPoint ProjectDirection(const View& view, Real azimuth, Real altitude) {
  return ProjectToPixel(view, math::PolarToVector(TPolar{1, azimuth, altitude}));
}

void FillSky(console::Console& con, const View& view) {
  // The sky's colour is an index into the spectral palette, so that palette is on just for this
  // fill. The steps that follow draw with the VGA palette back in place.
  con.SetSpectralPalette();
  con.Canvas().SetFillColor(FullIntensity, SkyPaletteIndex, SkyPaletteIndex);
  con.Canvas().FillBar(0, 0, view.picture.PicMaxX, view.picture.PicMaxY);
  con.SetVgaPalette();
}

void DrawGrid(console::Console& con, const View& view) {
  con.Canvas().SetLineWidth(view.picture.Zoom);
  // i = 0 is the horizon itself. Its blue line is also the border that later stops the ground
  // fill, so the grid has to be drawn before the ground.
  for (int i = 0; i <= 2; ++i) DrawAltitudeCircle(con, view, con.Colors.Blue, i * GridSpacing);
  for (int i = -6; i <= 6; ++i) DrawAzimuthArc(con, view, con.Colors.Blue, i * GridSpacing);
  con.Canvas().SetLineWidth(1);
}

// Needs the blue horizon from DrawGrid. The ground is a fill that spreads from the stick's foot
// until it meets blue, and the blue lines along the bottom row and the right column close the area
// where the picture is smaller than the canvas.
void DrawBandBordersAndGround(console::Console& con, const View& view) {
  const PictureGeometry& g = view.picture;
  con.Canvas().SetFillColor(FullIntensity, con.Colors.White, con.Colors.White);
  con.Canvas().FillBar(0, 0, g.PicMaxX, g.StatusBottom);
  con.Canvas().SetFillColor(FullIntensity, con.Colors.LightGray, con.Colors.LightGray);
  con.Canvas().DrawLine(0, g.PicMaxY, g.PicMaxX, g.PicMaxY, con.Colors.Blue);
  con.Canvas().DrawLine(g.PicMaxX, 0, g.PicMaxX, g.PicMaxY, con.Colors.Blue);
  // The spokes start at this same point and are not blue, so they must be drawn after the fill or
  // it would paint over them.
  con.Canvas().FillArea(g.FootX, g.FootY, con.Colors.Blue);
}

void DrawSpokesAndDirections(console::Console& con, const View& view) {
  const PictureGeometry& g = view.picture;
  con.Canvas().SetTextJustify(raster::Horizontal::Centre, raster::Vertical::Top);
  con.Canvas().SetTextBackground(Transparent);
  con.Canvas().SetLineWidth(g.Zoom);
  // Starts at -5, not -6, because -180 and +180 degrees are the same direction. The label index is
  // i + 5: i = -3 is azimuth -90 degrees and takes entry 2, east.
  for (int i = -5; i <= 6; ++i) {
    const PixelPoint h = ProjectDirection(view, i * GridSpacing, 0);
    con.Canvas().DrawLine(g.FootX, g.FootY, h.x, h.y, con.Colors.DarkGray);
    const std::string& label = DirectionLabels()[i + 5];
    if (!label.empty()) con.Canvas().OutTextXY(h.x, h.y + LabelGapBelow * g.Zoom, label, con.Colors.Black);
  }
  con.Canvas().DrawLine(g.FootX, g.PicMaxY, g.FootX, g.FootY, con.Colors.DarkGray);
  con.Canvas().SetLineWidth(1);
}

// The labels stand at longitude ViewAngle; the projection turns them once more, so they
// move by twice the rotation angle.
void DrawAltitudeLabels(console::Console& con, const View& view) {
  con.Canvas().SetTextJustify(raster::Horizontal::Centre, raster::Vertical::Bottom);
  con.Canvas().SetTextBackground(Transparent);
  const char* labels[] = {L_("ALT=30"), L_("ALT=60")};
  for (int i = 1; i <= 2; ++i) {
    const PixelPoint q = ProjectDirection(view, view.ViewAngle, i * GridSpacing);
    con.Canvas().OutTextXY(q.x, q.y - LabelGapAbove * view.picture.Zoom, Degrees(labels[i - 1]), con.Colors.Black);
  }
}

// The key prompt on the picture's bottom line; on a picture laid out for a narrow screen on
// as many lines above it as it needs (the classic small picture keeps its one line).
void DrawKeyPrompt(console::Console& con, const View& view, const Answers& answers) {
  con.Canvas().SetTextBackground(con.Colors.White);
  con.Canvas().SetTextJustify(raster::Horizontal::Left, raster::Vertical::Bottom);
  const std::vector<std::string> lines = BottomLinesOf(con.Canvas(), view.picture, answers, KeyPromptOf(con, answers));
  std::int32_t bottom = view.picture.PicMaxY - KeyPromptAboveBottom * view.picture.Zoom;
  // Goes from the last line to the first, moving up one character height each time, so the text's
  // end stays at the bottom. With PicMaxY 479, Zoom 1 and characters 16 pixels high, the last line
  // stands at 474 and the one before it at 458.
  for (auto line = lines.rbegin(); line != lines.rend(); ++line, bottom -= con.Canvas().CharHeight()) {
    con.Canvas().OutTextXY(0, bottom, *line, con.Colors.LightRed);
  }
}

// Holds the inputs that may change between runs: the angle moves what is projected, the trace
// decides whether the stick is in the chart, and the mode selects the prompt. A new setting that
// alters the chart must join this key, or an outdated copy would be restored. The picture's size
// is not in it; FirstTimeSetup clears ChartCached when the size is chosen.
ChartKey CurrentChartKey(const View& view, const Answers& answers) {
  return ChartKey{view.ViewAngle, answers.DrawTrace, DayStepMode(answers)};
}
}  // namespace

std::string KeyPromptOf(const console::Console& con, const Answers& answers) {
  if (con.Touch) return L_(DayStepMode(answers) ? TouchPromptDayStep : TouchPromptDaily);
  return L_(DayStepMode(answers) ? KeyPromptDayStep : KeyPromptDaily);
}

std::vector<std::string> BottomLinesOf(const raster::Canvas& canvas, const PictureGeometry& picture,
                                       const Answers& answers, const std::string& text) {
  return answers.SmallPicture ? std::vector<std::string>{text} : raster::LinesWithin(canvas, text, picture.PicMaxX);
}

void DrawAltitudeCircle(console::Console& con, const View& view, std::int32_t color, Real altitude) {
  for (int k = 0; k < AltitudeCirclePoints; ++k) {
    // k = 0 is -180 degrees and k = 180 is +180, so the last point meets the first and closes the
    // circle.
    const PixelPoint q = ProjectDirection(view, -math::Pi + k * ArcStep, altitude);
    if (k > 0 && q.visible) {
      con.Canvas().LineTo(q.x, q.y, color);
    } else {
      // The pen also follows hidden points. When the circle comes back into view, its first
      // segment therefore starts at the last hidden point and not at the place where the circle
      // disappeared.
      con.Canvas().MoveTo(q.x, q.y);
    }
  }
}

void DrawAzimuthArc(console::Console& con, const View& view, std::int32_t color, Real azimuth) {
  for (int k = 0; k < AzimuthArcPoints; ++k) {
    // Counts down from the zenith: k = 45 reaches altitude 0 and k = 46 goes 2 degrees below it,
    // so the arc crosses the horizon line.
    const PixelPoint q = ProjectDirection(view, azimuth, math::Pi / 2 - k * ArcStep);
    if (k > 0 && q.visible) {
      con.Canvas().LineTo(q.x, q.y, color);
    } else {
      con.Canvas().MoveTo(q.x, q.y);
    }
  }
}

void DrawStick(console::Console& con, const View& view) {
  const PictureGeometry& g = view.picture;
  con.Canvas().SetLineWidth(StickWidth * g.Zoom);
  con.Canvas().DrawLine(g.FootX, g.FootY, g.StickTopX, g.StickTopY, con.Colors.Black);
  con.Canvas().SetLineWidth(1);
}

void ClearOutsidePicture(console::Console& con, const View& view) {
  const PictureGeometry& g = view.picture;
  const std::int32_t maxX = con.Canvas().MaxX(), maxY = con.Canvas().MaxY();
  if (g.PicMaxX >= maxX && g.PicMaxY >= maxY) return;
  con.Canvas().SetFillColor(FullIntensity, con.Colors.White, con.Colors.White);
  // With PicMaxX 639 and maxX 1023 the width is 384, the number of columns from 640 to 1023. This
  // bar takes the full height, so the one below needs to be just as wide as the picture.
  con.Canvas().FillBar(g.PicMaxX + 1, 0, maxX - g.PicMaxX, maxY + 1);  // right of the picture
  con.Canvas().FillBar(0, g.PicMaxY + 1, g.PicMaxX + 1, maxY - g.PicMaxY);  // below it
}

void SaveChart(console::Console& con, View& view) {
  SavePicture(con.Canvas(), view.ChartBitmap, 0, 0, view.picture.PicMaxX, view.picture.PicMaxY);
}

void RestoreChart(console::Console& con, const View& view) {
  RestorePicture(con.Canvas(), view.ChartBitmap, 0, 0, view.picture.PicMaxX, view.picture.PicMaxY);
}

void DrawHorizonChart(console::Console& con, View& view, const Answers& answers) {
  if (view.ChartCached && view.chartKey == CurrentChartKey(view, answers)) {
    RestoreChart(con, view);
    return;
  }
  FillSky(con, view);
  DrawGrid(con, view);
  DrawBandBordersAndGround(con, view);
  DrawSpokesAndDirections(con, view);
  DrawAltitudeLabels(con, view);
  if (answers.DrawTrace) DrawStick(con, view);  // the stick belongs to the chart only with the trace
  DrawKeyPrompt(con, view, answers);
  // Saved before the caller can draw anything over the chart, so the copy holds the background
  // alone. The key is stored with it and must describe exactly what was drawn.
  SaveChart(con, view);
  view.ChartCached = true;
  view.chartKey = CurrentChartKey(view, answers);
}

}  // namespace umbro::simulation
