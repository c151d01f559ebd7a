#include "simulation/chart.h"

#include <array>
#include <string>
#include <vector>

#include "simulation/simulation.h"
#include "texts/texts.h"

namespace umbro::app {

namespace {
constexpr Real GridSpacing = 30 * math::DegToRad;
constexpr std::int32_t FullIntensity = 255;
constexpr std::int32_t StickWidth = 3;
constexpr std::int32_t LabelGapBelow = 5;    // pixels between a horizon point and its label
constexpr std::int32_t LabelGapAbove = 2;    // pixels between an altitude circle and its label

constexpr std::int32_t Transparent = -1;

std::string Degrees(const char* text) { return std::string(text) + math::DegreeSign; }

// Labels of the horizon points at azimuth i x 30 deg, i = -5 ... 6 (from south towards west).
const std::array<std::string, 12>& DirectionLabels() {
  static const std::array<std::string, 12> labels{
      "", Degrees("AZ=-120"), L_("E"), Degrees("AZ=-60"), "", L_("S"),
      "", Degrees("AZ=60"), L_("W"), Degrees("AZ=120"), "", L_("N")};
  return labels;
}

PixelPoint ProjectDirection(const Program& p, Real azimuth, Real altitude) {
  return ProjectToPixel(p, math::PolarToVector(TPolar{1, azimuth, altitude}));
}

void FillSky(Program& p) {
  console::Console& con = p.console;
  con.SetSpectralPalette();
  con.Canvas().SetFillColor(FullIntensity, SkyPaletteIndex, SkyPaletteIndex);
  con.Canvas().FillBar(0, 0, p.view.picture.PicMaxX, p.view.picture.PicMaxY);
  con.SetVgaPalette();
}

void DrawGrid(Program& p) {
  for (int i = 0; i <= 2; ++i) DrawAltitudeCircle(p, p.console.Blue, i * GridSpacing);
  for (int i = -6; i <= 6; ++i) DrawAzimuthArc(p, p.console.Blue, i * GridSpacing);
}

void DrawBandBordersAndGround(Program& p) {
  console::Console& con = p.console;
  const PictureGeometry& g = p.view.picture;
  con.Canvas().SetFillColor(FullIntensity, con.White, con.White);
  con.Canvas().FillBar(0, 0, g.PicMaxX, g.StatusBottom);
  con.Canvas().SetFillColor(FullIntensity, con.LightGray, con.LightGray);
  con.Canvas().DrawLine(0, g.PicMaxY, g.PicMaxX, g.PicMaxY, con.Blue);
  con.Canvas().DrawLine(g.PicMaxX, 0, g.PicMaxX, g.PicMaxY, con.Blue);
  con.Canvas().FillArea(g.FootX, g.FootY, con.Blue);
}

void DrawSpokesAndDirections(Program& p) {
  console::Console& con = p.console;
  const PictureGeometry& g = p.view.picture;
  con.Canvas().SetTextJustify(raster::Horizontal::Centre, raster::Vertical::Top);
  con.Canvas().SetTextBackground(Transparent);
  for (int i = -5; i <= 6; ++i) {
    const PixelPoint h = ProjectDirection(p, i * GridSpacing, 0);
    con.Canvas().DrawLine(g.FootX, g.FootY, h.x, h.y, con.DarkGray);
    const std::string& label = DirectionLabels()[i + 5];
    if (!label.empty()) con.Canvas().OutTextXY(h.x, h.y + LabelGapBelow, label, con.Black);
  }
  con.Canvas().DrawLine(g.FootX, g.PicMaxY, g.FootX, g.FootY, con.DarkGray);
}

// The labels stand at longitude ViewAngle; the projection turns them once more, so they
// move by twice the rotation angle.
void DrawAltitudeLabels(Program& p) {
  console::Console& con = p.console;
  con.Canvas().SetTextJustify(raster::Horizontal::Centre, raster::Vertical::Bottom);
  con.Canvas().SetTextBackground(Transparent);
  const char* labels[] = {L_("ALT=30"), L_("ALT=60")};
  for (int i = 1; i <= 2; ++i) {
    const PixelPoint q = ProjectDirection(p, p.view.ViewAngle, i * GridSpacing);
    con.Canvas().OutTextXY(q.x, q.y - LabelGapAbove, Degrees(labels[i - 1]), con.Black);
  }
}

// The text broken at blanks into lines no wider than `width` pixels (a word wider than
// that stands alone); one line when it fits.
std::vector<std::string> LinesWithin(const raster::Canvas& canvas, const std::string& text, std::int32_t width) {
  std::vector<std::string> lines{""};
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start + 1);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);  // with the blank before it
    if (!lines.back().empty() && canvas.TextWidth(lines.back() + word) > width) {
      lines.push_back(word.substr(word.find_first_not_of(' ')));
    } else {
      lines.back() += word;
    }
    start = end;
  }
  return lines;
}

// The key prompt on the picture's bottom line; on a picture laid out for a narrow screen on
// as many lines above it as it needs (the classic small picture keeps its one line).
void DrawKeyPrompt(Program& p) {
  console::Console& con = p.console;
  con.Canvas().SetTextBackground(con.White);
  con.Canvas().SetTextJustify(raster::Horizontal::Left, raster::Vertical::Bottom);
  const std::string prompt = L_(DayStepMode(p) ? KeyPromptDayStep : KeyPromptDaily);
  const std::vector<std::string> lines = p.answers.SmallPicture ? std::vector<std::string>{prompt}
                                                                 : LinesWithin(con.Canvas(), prompt, p.view.picture.PicMaxX);
  std::int32_t bottom = p.view.picture.PicMaxY - KeyPromptAboveBottom;
  for (auto line = lines.rbegin(); line != lines.rend(); ++line, bottom -= con.CharHeight()) {
    con.Canvas().OutTextXY(0, bottom, *line, con.LightRed);
  }
}

ChartKey CurrentChartKey(const Program& p) {
  return ChartKey{p.view.ViewAngle, p.answers.DrawTrace, DayStepMode(p)};
}
}  // namespace

void DrawAltitudeCircle(Program& p, std::int32_t color, Real altitude) {
  console::Console& con = p.console;
  for (int k = 0; k < AltitudeCirclePoints; ++k) {
    const PixelPoint q = ProjectDirection(p, -math::Pi + k * ArcStep, altitude);
    if (k > 0 && q.visible) {
      con.Canvas().LineTo(q.x, q.y, color);
    } else {
      con.Canvas().MoveTo(q.x, q.y);
    }
  }
}

void DrawAzimuthArc(Program& p, std::int32_t color, Real azimuth) {
  console::Console& con = p.console;
  for (int k = 0; k < AzimuthArcPoints; ++k) {
    const PixelPoint q = ProjectDirection(p, azimuth, math::Pi / 2 - k * ArcStep);
    if (k > 0 && q.visible) {
      con.Canvas().LineTo(q.x, q.y, color);
    } else {
      con.Canvas().MoveTo(q.x, q.y);
    }
  }
}

void DrawStick(Program& p) {
  const PictureGeometry& g = p.view.picture;
  p.console.Canvas().SetLineWidth(StickWidth);
  p.console.Canvas().DrawLine(g.FootX, g.FootY, g.StickTopX, g.StickTopY, p.console.Black);
  p.console.Canvas().SetLineWidth(1);
}

void ClearOutsidePicture(Program& p) {
  console::Console& con = p.console;
  const PictureGeometry& g = p.view.picture;
  const std::int32_t maxX = con.GetMaxX(), maxY = con.GetMaxY();
  if (g.PicMaxX >= maxX && g.PicMaxY >= maxY) return;
  con.Canvas().SetFillColor(FullIntensity, con.White, con.White);
  con.Canvas().FillBar(g.PicMaxX + 1, 0, maxX - g.PicMaxX, maxY + 1);  // right of the picture
  con.Canvas().FillBar(0, g.PicMaxY + 1, g.PicMaxX + 1, maxY - g.PicMaxY);  // below it
}

void SaveChart(Program& p) {
  p.console.SavePicture(p.view.ChartBitmap, 0, 0, p.view.picture.PicMaxX, p.view.picture.PicMaxY);
}

void RestoreChart(Program& p) {
  p.console.RestorePicture(p.view.ChartBitmap, 0, 0, p.view.picture.PicMaxX, p.view.picture.PicMaxY);
}

void DrawHorizonChart(Program& p) {
  if (p.view.ChartCached && p.view.chartKey == CurrentChartKey(p)) {
    RestoreChart(p);
    return;
  }
  FillSky(p);
  DrawGrid(p);
  DrawBandBordersAndGround(p);
  DrawSpokesAndDirections(p);
  DrawAltitudeLabels(p);
  if (p.answers.DrawTrace) DrawStick(p);  // the stick belongs to the chart only with the trace
  DrawKeyPrompt(p);
  SaveChart(p);
  p.view.ChartCached = true;
  p.view.chartKey = CurrentChartKey(p);
}

}  // namespace umbro::app
