/*
 * Computes the Sun's events for one local day, formats them as aligned text lines and shows them
 * in a box painted straight into the picture's pixels. DayBoxLines does the calculation and text;
 * DrawBox picks a corner, saves the pixels there and paints. The state lives in Program's dayBox,
 * whose saved pixels are the means of removing the box. While the box is up, a step must call
 * LiftDayBox before it draws and RedrawDayBox afterwards, and ToggleDayBox shows or removes it.
 */
#include "simulation/day_box.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "astro/events.h"
#include "shadow/shadow_day.h"
#include "simulation/program.h"
#include "simulation/view.h"
#include "texts/texts.h"

namespace umbro::simulation {

namespace {

constexpr long long SecondsPerDay = 86400, SecondsPerMinute = 60, MinutesPerHour = 60;
constexpr Real SecondsPerHour = 3600;
constexpr char DegreeSign = static_cast<char>(0xB0);  // Latin-1
constexpr std::int32_t FullIntensity = 255;

// "07:03": hours and minutes of a count of minutes.
std::string MinutesText(long long minutes) {
  char text[40];
  std::snprintf(text, sizeof text, "%02lld:%02lld", minutes / MinutesPerHour, minutes % MinutesPerHour);
  return text;
}

// The local clock of an instant inside the local day, rounded to the whole second first
// (as the events table prints it) and then to the minute; the day's last half minute stays
// 23:59.
std::string LocalMinute(Real jdUT, const astro::LocalDay& day) {
  // Rounding twice can differ from rounding once: 07:03:29.6 becomes 25410 s, and (25410 + 30) /
  // 60 = 424 minutes gives 07:04, where rounding straight to the minute would give 07:03.
  long long second = std::llround((jdUT - day.StartJdUT) * SecondsPerDay);
  // An instant at the very end of the day would round to 86400, which is the next day's midnight.
  // It is held at 86399, and the cap of 1439 minutes below then keeps the text at 23:59.
  second = std::clamp(second, 0LL, SecondsPerDay - 1);
  const long long minute = std::min((second + SecondsPerMinute / 2) / SecondsPerMinute, SecondsPerDay / SecondsPerMinute - 1);
  return MinutesText(minute);
}

// The instants of one kind joined by '/', or what the day holds instead.
std::string EventText(const std::vector<Real>& instants, const astro::Crossings& c, const astro::LocalDay& day,
                      const char* above, const char* below) {
  // Tested before the empty list, because a day spent wholly above or below has no instants
  // either. "none" remains for a day with neither state in which this one kind of crossing is
  // missing.
  if (c.Otherwise == astro::NoCrossing::AlwaysAbove) return L_(above);
  if (c.Otherwise == astro::NoCrossing::AlwaysBelow) return L_(below);
  if (instants.empty()) return L_("none");
  std::string text;
  for (Real t : instants) text += (text.empty() ? "" : "/") + LocalMinute(t, day);
  return text;
}

// "1.63" in the language's way of writing decimals.
std::string Decimals(Real value, const char* format) {
  char text[32];
  std::snprintf(text, sizeof text, format, static_cast<double>(value));
  return texts::LocalDecimals(text);
}

// The clock after the date: its name where it has one, else its offset ("UT+5:30").
std::string ClockName(const shadow::DayClock& in) {
  if (!in.Name.empty()) return shadow::LocalClockName(in.Name);
  const std::int32_t minutes = std::abs(in.OffsetSeconds) / static_cast<std::int32_t>(SecondsPerMinute);
  char text[24];
  // The sign comes from OffsetSeconds because the minutes are absolute, so -1800 s still reads
  // UT-0:30. 19800 s is 330 minutes and gives UT+5:30, while 3600 s takes the short format, UT+1,
  // which leaves the last argument unused.
  std::snprintf(text, sizeof text, minutes % MinutesPerHour ? "UT%c%d:%02d" : "UT%c%d", in.OffsetSeconds < 0 ? '-' : '+',
                static_cast<int>(minutes / MinutesPerHour), static_cast<int>(minutes % MinutesPerHour));
  return text;
}

// Whether the box at its place would cover any pixel of the stick (three pixels wide from
// the foot to the top, a pixel of margin).
bool HidesStick(const DayBox& b, const PictureGeometry& g) {
  constexpr std::int32_t Margin = 3;
  // Foot and top are ordered with min and max, so the test holds whichever of them lies higher or
  // further left. Rectangles that just touch count as overlapping.
  const std::int32_t top = std::min(g.StickTopY, g.FootY) - Margin, bottom = std::max(g.StickTopY, g.FootY) + Margin;
  const std::int32_t left = std::min(g.StickTopX, g.FootX) - Margin, right = std::max(g.StickTopX, g.FootX) + Margin;
  return b.X <= right && b.X + b.Width >= left && b.Y <= bottom && b.Y + b.Height >= top;
}

// Keeps the picture under the box's rectangle.
void KeepUnder(DayBox& b, const raster::PixelBuffer& pixels) {
  b.Under.clear();
  // Both ends are included, one column and one row more than Width and Height. Pixels outside the
  // raster are skipped and leave no entry in Under.
  for (std::int32_t y = b.Y; y <= b.Y + b.Height; ++y)
    for (std::int32_t x = b.X; x <= b.X + b.Width; ++x)
      if (pixels.Valid(x, y)) b.Under.push_back(pixels.At(x, y));
}

// Walks the same rectangle with the same validity test as KeepUnder, since Under is a plain
// sequence without coordinates. X, Y, Width and Height must not change between the two calls, or
// pixels would return to the wrong places.
void PutBackUnder(const DayBox& b, raster::Canvas& canvas) {
  raster::PixelBuffer& pixels = canvas.Pixels();
  std::size_t i = 0;
  for (std::int32_t y = b.Y; y <= b.Y + b.Height; ++y)
    for (std::int32_t x = b.X; x <= b.X + b.Width; ++x)
      if (pixels.Valid(x, y) && i < b.Under.size()) pixels.Set(x, y, b.Under[i++]);
  canvas.MarkChanged();
}

// Places the box in the sky's upper corner away from the Sun (so that neither the Sun nor
// the stick is hidden where the picture has room), keeps what lies under it and draws it.
void DrawBox(Program& p, const std::vector<std::string>& lines) {
  raster::Canvas& canvas = p.console.Canvas();
  const PictureGeometry& g = p.view.picture;
  DayBox& b = p.dayBox;
  const std::int32_t pad = std::max(2, canvas.CharWidth() / 2);
  std::int32_t textWidth = 0;
  for (const std::string& line : lines) textWidth = std::max(textWidth, canvas.TextWidth(line));
  b.Width = textWidth + 2 * pad;
  b.Height = static_cast<std::int32_t>(lines.size()) * canvas.CharHeight() + 2 * pad;
  // Half a character below the status band, so that the band stays readable.
  b.Y = std::max(0, g.StatusBottom + canvas.CharHeight() / 2);
  TVector toSun = p.sun.SunVector;
  // toSun is a copy, so the simulation's own vector keeps its length. A zero vector is left alone
  // to avoid dividing by zero.
  if (toSun.Len > 0) math::ScaleVector(toSun, 1 / toSun.Len);
  const bool sunLeft = ProjectToPixel(p.view, toSun).x < g.FootX;
  // Held at 0 when the box is wider than the picture, so it does not start left of the raster.
  const std::int32_t left = canvas.CharWidth(), right = std::max(0, g.PicMaxX - canvas.CharWidth() - b.Width);
  b.X = sunLeft ? right : left;
  // The other corner is taken without a second test: keeping clear of the stick comes before
  // keeping clear of the Sun.
  if (HidesStick(b, g)) b.X = sunLeft ? left : right;
  // Must come after the place is final and before the first fill, or the box's own pixels would be
  // saved as the picture.
  KeepUnder(b, canvas.Pixels());
  canvas.SetFillColor(FullIntensity, p.console.Colors.White, p.console.Colors.Black);
  canvas.FillBar(b.X, b.Y, b.Width, b.Height);
  canvas.SetTextBackground(p.console.Colors.White);
  canvas.SetTextJustify(raster::Horizontal::Left, raster::Vertical::Top);
  for (std::size_t i = 0; i < lines.size(); ++i)
    canvas.OutTextXY(b.X + pad, b.Y + pad + static_cast<std::int32_t>(i) * canvas.CharHeight(), lines[i],
                     p.console.Colors.Black);
  canvas.SetTextJustify(raster::Horizontal::Left, raster::Vertical::Bottom);
}

std::vector<std::string> CurrentLines(const Program& p) {
  return DayBoxLines(p.sun.Location, p.run.PictureClock, p.sun.JulianDay);
}

}  // namespace

std::vector<std::string> DayBoxLines(const TPolar& location, const shadow::Clock& clock, Real jdUT) {
  // The order matters: the instant gives the local date, the date gives the clock's offset, and
  // both give the limits of the local day in which the events are sought.
  const astro::TCalDate date = shadow::ReadClock(clock, jdUT).Date;
  const shadow::DayClock in = shadow::ClockOnLocalDate(clock, date);
  // The cast keeps the fraction of an hour: 19800 s becomes 5.5, where integer division would give
  // 5.
  const astro::LocalDay day = astro::LocalDayOf(date, static_cast<Real>(in.OffsetSeconds) / SecondsPerHour);
  const astro::Observer observer{location.Lat, location.Lon, shadow::ObserverHeightM};
  const astro::SunDay sun = astro::SunEvents(observer, day);
  const astro::Crossings& h = sun.Day.Horizon;

  std::string noon = L_("none"), shadow = L_("none");
  if (!sun.Day.Transits.empty()) {
    const astro::Transit& t = sun.Day.Transits.front();
    noon = LocalMinute(t.JdUT, day) + L_(", ALT:") + " " + Decimals(t.Altitude * math::RadToDeg, "%.1f") + DegreeSign;
    // A transit can lie below the horizon, as in polar night. The noon row then still shows its
    // time and negative altitude, but the shadow stays "none".
    if (t.Altitude > 0) shadow = Decimals(shadow::ShadowRatio(t.Altitude), "%.2f") + " " + L_("stick lengths");
  }
  // Rounded to the second and then to the minute like the clock times, but without their cap at
  // 23:59, because this is a duration: 24 hours give 1440 minutes and print as 24:00.
  const long long lengthMinutes = (std::llround(h.HoursAbove * SecondsPerHour) + SecondsPerMinute / 2) / SecondsPerMinute;
  const std::pair<const char*, std::string> rows[] = {
      {N_("Sunrise:"), EventText(h.Rises, h, day, N_("polar day"), N_("polar night"))},
      {N_("True noon:"), noon},
      {N_("Noon shadow:"), shadow},
      {N_("Sunset:"), EventText(h.Sets, h, day, N_("polar day"), N_("polar night"))},
      {N_("Day length:"), MinutesText(lengthMinutes)},
      {N_("Civil dawn:"), EventText(sun.Civil.Rises, sun.Civil, day, N_("all night"), N_("no twilight"))},
      {N_("Civil dusk:"), EventText(sun.Civil.Sets, sun.Civil, day, N_("all night"), N_("no twilight"))},
  };
  std::size_t widest = 0;
  // Measured on the translated labels, so the column fits the language. In Latin-1 a byte is a
  // character, so size() counts characters. In English the widest label, "Noon shadow:", has 12,
  // and every value starts after 13.
  for (const auto& [label, value] : rows) widest = std::max(widest, std::string(L_(label)).size());
  std::vector<std::string> lines = {std::string(L_("The Sun's day")) + " " + astro::DateTextOf(date) + " (" + ClockName(in) + ")"};
  for (const auto& [label, value] : rows) {
    std::string line = L_(label);
    line.resize(widest + 1, ' ');
    lines.push_back(line + value);
  }
  return lines;
}

void ToggleDayBox(Program& p) {
  DayBox& b = p.dayBox;
  if (b.Shown) {
    // The pixels go back first, because ForgetDayBox discards them together with the rectangle.
    PutBackUnder(b, p.console.Canvas());
    ForgetDayBox(p);
    return;
  }
  const std::vector<std::string> lines = CurrentLines(p);
  b.Shown = true;
  DrawBox(p, lines);
  b.Announcement.clear();
  for (const std::string& line : lines) b.Announcement += (b.Announcement.empty() ? "" : ". ") + line;
}

// Leaves Shown set, which is how RedrawDayBox knows after the step that the box has to return.
void LiftDayBox(Program& p) {
  if (p.dayBox.Shown) PutBackUnder(p.dayBox, p.console.Canvas());
}

void RedrawDayBox(Program& p) {
  // The lines are computed anew for the step's instant, so the box may change its size or corner,
  // and the pixels of the new picture are saved. The announcement is not renewed, so a step does
  // not cause another reading.
  if (p.dayBox.Shown) DrawBox(p, CurrentLines(p));
}

void ForgetDayBox(Program& p) {
  p.dayBox = DayBox{};
}

std::string TakeDayBoxAnnouncement(Program& p) {
  std::string text;
  // The swap leaves the stored text empty, so a second call returns nothing until the box is shown
  // again.
  std::swap(text, p.dayBox.Announcement);
  return text;
}

}  // namespace umbro::simulation
