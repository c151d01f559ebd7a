// The schoolyard worksheet and its table. The page's geometry is checked without painting:
// every hour mark against the shadow that the ephemeris chain casts at that hour, the
// north-south line against the shadow at the Sun's upper transit, the clipping. The PDF and
// the CSV are checked as the program writes them: poppler's pdfinfo, pdftotext and pdftoppm
// read the page; every table row is compared with the program's chain and with ERFA's.
#include <QImage>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "simulation/simulation.h"
#include "worksheet/sheet_setting.h"
#include "worksheet/worksheet.h"
#include "astro/ephemeris.h"
#include "shadow/day_texts.h"
#include "erfa_reference.h"
#include "small_disk.h"

namespace {

using namespace umbro::worksheet;
using namespace umbro::shadow;
using umbro::astro::TopoResult;
using umbro::math::DegToRad;
using umbro::math::Pi;
namespace fs = std::filesystem;

// The Sun from the driver itself at a local clock time (decimal hours) of a date, handed
// over as the animation does: the date and the UT + 1 h clock of the instant, less one hour.
TopoResult SunAtLocalHours(const TPolar& place, const TCalDate& date, int zone, Real hours) {
  const Real jd = umbro::astro::JulianDate(date, 1.00L) + (hours - zone) / 24;
  const umbro::astro::DateAndClock dc = umbro::astro::CalendarDate(jd);
  return umbro::astro::TopoEphemeris(dc.date, place, umbro::astro::Sun, dc.hm - 1, ObserverHeightM);
}

// Local clock time of the Sun's upper transit: the topocentric hour angle passes 0.
Real TransitHours(const TPolar& place, const TCalDate& date, int zone) {
  const auto hourAngle = [&](Real h) {
    return std::remainder(static_cast<double>(SunAtLocalHours(place, date, zone, h).TopoHourAngle), 2 * M_PI);
  };
  // Mean solar noon on the local clock, then halving within three hours of it.
  Real lo = 12 + zone - place.Lon / DegToRad / 15 - 3, hi = lo + 6;
  for (int i = 0; i < 50; ++i) {
    const Real mid = (lo + hi) / 2;
    (hourAngle(mid) < 0 ? lo : hi) = mid;
  }
  return lo;
}

// On a page with north up, a bearing b from north through east points along (sin b, -cos b).
PagePoint PageDirection(Real bearing) {
  return {static_cast<double>(std::sin(bearing)), static_cast<double>(-std::cos(bearing))};
}

// Where the tip of the stick's shadow falls for the driver's Sun: H / tan(altitude) from the
// foot, opposite the Sun's bearing (the driver counts azimuths from south through west).
PagePoint ExpectedTip(const Worksheet& w, const TopoResult& sun, Real stickCm) {
  const Real sunBearing = sun.HorPolar.Lon + Pi;
  const PagePoint d = PageDirection(sunBearing + Pi);
  const double mm = static_cast<double>(stickCm * 10 / std::tan(sun.HorPolar.Lat));
  return {w.Foot.x + mm * d.x, w.Foot.y + mm * d.y};
}

struct GeometryCase {
  const char* what;
  TPolar place;  // degrees here, turned into radians below
  int zone;
  std::vector<TCalDate> dates;
  Real stickCm;
  enum { Inside, Leaves, Beyond } page;  // where the curves lie
};

const GeometryCase GeometryCases[] = {
    {"Wien, late winter and midsummer", {1, 16.37L, 48.2L}, 1, {{23, 2, 2015}, {21, 6, 2015}}, 5, GeometryCase::Leaves},
    {"Sydney, midwinter", {1, 151.2L, -33.9L}, 10, {{21, 6, 2015}}, 4, GeometryCase::Leaves},
    {"10 deg N, the Sun through the zenith", {1, -84, 10}, -6, {{16, 4, 2015}}, 5, GeometryCase::Leaves},
    {"Longyearbyen, polar day", {1, 15.6L, 78.2L}, 1, {{21, 6, 2015}}, 3, GeometryCase::Inside},
    {"Essen, midwinter", {1, 7.0L, 51.46L}, 1, {{21, 12, 2015}}, 5, GeometryCase::Leaves},
    {"Essen, midwinter with a tall stick", {1, 7.0L, 51.46L}, 1, {{21, 12, 2015}}, 8, GeometryCase::Beyond},
};

ShadowSetting SettingOf(const GeometryCase& c) {
  ShadowSetting s;
  s.Site = umbro::astro::Observer{c.place.Lat * DegToRad, c.place.Lon * DegToRad, ObserverHeightM};
  s.Dates = c.dates;
  s.ZoneHours = c.zone;
  s.StepMinutes = 20;
  s.StickCm = c.stickCm;
  return s;
}

// Every hour mark lies where the driver's Sun of that hour casts the tip, within 0.1 mm.
TEST(WorksheetGeometry, HourMarksAreTheShadowTipsOfTheirHours) {
  for (const GeometryCase& c : GeometryCases) {
    const ShadowSetting s = SettingOf(c);
    const Worksheet w = LayOutWorksheet(s, Paper::A4);
    int marks = 0;
    for (const DayCurve& curve : w.Curves) {
      for (const HourMark& h : curve.HourMarks) {
        const PagePoint tip = ExpectedTip(w, SunAtLocalHours(s.Site.Place(), curve.Date, c.zone, h.Hour), c.stickCm);
        EXPECT_NEAR(h.At.x, tip.x, 0.1) << c.what << " " << h.Hour << "h";
        EXPECT_NEAR(h.At.y, tip.y, 0.1) << c.what << " " << h.Hour << "h";
        EXPECT_TRUE(w.Plot.Contains(h.At)) << c.what;
        ++marks;
      }
    }
    // A curve beyond the page leaves no mark on it; any other day has at least two.
    if (c.page == GeometryCase::Beyond) {
      EXPECT_EQ(marks, 0) << c.what;
    } else {
      EXPECT_GE(marks, 2) << c.what;
    }
  }
}

// The north-south line runs through the foot and through the tip at the Sun's upper transit;
// its N end lies north of the foot.
TEST(WorksheetGeometry, NorthSouthLinePassesThroughTheNoonShadow) {
  for (const GeometryCase& c : GeometryCases) {
    const ShadowSetting s = SettingOf(c);
    const Worksheet w = LayOutWorksheet(s, Paper::A4);
    EXPECT_DOUBLE_EQ(w.North.x, w.Foot.x) << c.what;
    EXPECT_DOUBLE_EQ(w.South.x, w.Foot.x) << c.what;
    EXPECT_LT(w.North.y, w.Foot.y) << c.what;
    EXPECT_GT(w.South.y, w.Foot.y) << c.what;
    for (const TCalDate& date : c.dates) {
      const TopoResult noon = SunAtLocalHours(s.Site.Place(), date, c.zone, TransitHours(s.Site.Place(), date, c.zone));
      const PagePoint tip = ExpectedTip(w, noon, c.stickCm);
      EXPECT_NEAR(tip.x, w.Foot.x, 0.1) << c.what;
      // The noon shadow points away from the Sun's side of the zenith.
      const bool sunInTheSouth = std::cos(noon.HorPolar.Lon) > 0;
      EXPECT_EQ(tip.y < w.Foot.y, sunInTheSouth) << c.what;
    }
  }
}

// The header's row that lists the dates.
std::string DatesRow(const Worksheet& w) {
  for (const TextBox& t : w.Header)
    if (t.Text.rfind("Date", 0) == 0) return t.Text;
  return "";
}

// Under the header, for every date: sunrise, true noon on the local clock with the length of
// the noon shadow, and sunset, or polar day. Noon within a minute of the driver's transit
// (the worksheet prints whole minutes), the shadow as stick / tan(altitude) to 0.01 cm.
TEST(WorksheetHeader, SunriseTrueNoonWithItsShadowAndSunsetOfEachDate) {
  for (const GeometryCase& c : GeometryCases) {
    const ShadowSetting s = SettingOf(c);
    const std::string row = LayOutWorksheet(s, Paper::A4).Header.back().Text;
    for (const TCalDate& date : c.dates) {
      const std::string label = DateTextOf(date) + ":";
      const std::size_t at = row.find(label);
      ASSERT_NE(at, std::string::npos) << c.what << ": " << row;
      const std::string day = row.substr(at, row.find(".  ", at) - at);  // dates end ".  "
      const Real transit = TransitHours(s.Site.Place(), date, c.zone);
      int hh = 0, mm = 0;
      const std::size_t noon = day.find("true noon ");
      ASSERT_NE(noon, std::string::npos) << c.what << ": " << day;
      ASSERT_EQ(std::sscanf(day.c_str() + noon, "true noon %d:%d", &hh, &mm), 2) << day;
      EXPECT_NEAR(hh + mm / 60.0, static_cast<double>(transit), 1.0 / 60) << c.what << ": " << day;
      const TopoResult sun = SunAtLocalHours(s.Site.Place(), date, c.zone, transit);
      double shadowCm = 0;
      ASSERT_EQ(std::sscanf(day.c_str() + day.find("(shadow "), "(shadow %lf", &shadowCm), 1) << day;
      EXPECT_NEAR(shadowCm, static_cast<double>(c.stickCm / std::tan(sun.HorPolar.Lat)), 0.01) << day;
      const bool polarDay = c.place.Lat > 66.6L && date.Month == 6;
      EXPECT_EQ(day.find("polar day") != std::string::npos, polarDay) << day;
      EXPECT_EQ(day.find("sunrise") != std::string::npos, !polarDay) << day;
      EXPECT_EQ(day.find("sunset") != std::string::npos, !polarDay) << day;
    }
  }
}

// Clipped curves end inside the plot area with an arrow on its edge; a curve beyond the
// page leaves a note in the header; labels do not overlap; every label and the scale bar
// stay inside the page's 10 mm border.
TEST(WorksheetGeometry, CurvesEndInsideTheMargins) {
  for (const GeometryCase& c : GeometryCases) {
    const Worksheet w = LayOutWorksheet(SettingOf(c), Paper::A4);
    const PageRect border{10, 10, w.Size.WidthMm - 10, w.Size.HeightMm - 10};
    const PageRect plot{w.Plot.Left - 1e-9, w.Plot.Top - 1e-9, w.Plot.Right + 1e-9, w.Plot.Bottom + 1e-9};
    EXPECT_TRUE(border.Contains(w.Plot)) << c.what;
    std::size_t arrows = 0;
    std::vector<PageRect> labels;
    for (const TextBox& t : w.CompassLabels) labels.push_back(t.Box);
    for (const DayCurve& curve : w.Curves) {
      EXPECT_EQ(curve.Runs.empty(), c.page == GeometryCase::Beyond) << c.what;
      for (const auto& run : curve.Runs) {
        for (const PagePoint& p : run) EXPECT_TRUE(plot.Contains(p)) << c.what;
      }
      for (const Arrow& a : curve.Arrows) {
        const bool tipOnEdge = std::fabs(a.Tip.x - w.Plot.Left) < 1e-6 || std::fabs(a.Tip.x - w.Plot.Right) < 1e-6 ||
                               std::fabs(a.Tip.y - w.Plot.Top) < 1e-6 || std::fabs(a.Tip.y - w.Plot.Bottom) < 1e-6;
        EXPECT_TRUE(tipOnEdge) << c.what;
        for (const PagePoint& p : {a.Tip, a.Left, a.Right}) EXPECT_TRUE(plot.Contains(p)) << c.what;
      }
      arrows += curve.Arrows.size();
      for (const HourMark& h : curve.HourMarks) {
        if (h.Label) labels.push_back(h.Label->Box);
      }
      if (curve.DateLabel) labels.push_back(curve.DateLabel->Box);
      EXPECT_EQ(curve.DateLabel.has_value(), !curve.Runs.empty()) << c.what << ": every curve has its date";
    }
    EXPECT_EQ(arrows > 0, c.page == GeometryCase::Leaves) << c.what;
    for (std::size_t i = 0; i < labels.size(); ++i) {
      EXPECT_TRUE(w.Plot.Contains(labels[i])) << c.what;
      for (std::size_t j = 0; j < i; ++j) {
        const PageRect &a = labels[i], &b = labels[j];
        EXPECT_FALSE(a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom) << c.what;
      }
    }
    const bool noted = DatesRow(w).find("off the page") != std::string::npos;
    EXPECT_EQ(noted, c.page == GeometryCase::Beyond) << c.what;
    for (const TextBox& t : w.Header) EXPECT_TRUE(border.Contains(t.Box)) << c.what;
    EXPECT_TRUE(border.Contains(w.Footer.Box)) << c.what;
    EXPECT_TRUE(border.Contains(w.ScaleStart) && border.Contains(w.ScaleEnd)) << c.what;
    EXPECT_DOUBLE_EQ(w.ScaleEnd.x - w.ScaleStart.x, 100.0) << c.what;
  }
}

// Whether some line of the header holds the text.
bool HeaderSays(const Worksheet& w, const std::string& text) {
  for (const TextBox& t : w.Header) {
    if (t.Text.find(text) != std::string::npos) return true;
  }
  ADD_FAILURE() << "no header line says: " << text;
  return false;
}

// The worksheet on the school's clock: hour marks where the Sun of that hour of the legal
// clock (summer time included) casts the tip; the header names the clock; every curve has
// its date; no label lies on a curve or on another label, and every label stays in the
// plot area. The offsets are those of the published zone rules (IANA tz database).
TEST(WorksheetGeometry, HourMarksOnTheLegalClockWithTheirLabels) {
  struct Case {
    const char* what;
    const char* city;   // built-in, or a name of its own with lat and lon
    const char* lat;
    const char* lon;
    const char* tz;     // empty: the built-in city's
    TCalDate date;
    int offsetMinutes;
    const char* clock;  // as the header names it
  } cases[] = {
      {"Essen in June", "Essen", "", "", "", {21, 6, 2015}, 120, "CEST, UT+2 h"},
      {"Essen in December", "Essen", "", "", "", {21, 12, 2015}, 60, "CET, UT+1 h"},
      {"Sydney in January", "Sydney", "-33.87", "151.21", "Australia/Sydney", {15, 1, 2015}, 660, "AEDT, UT+11 h"},
      {"Adelaide in autumn", "Adelaide", "-34.93", "138.60", "Australia/Adelaide", {1, 4, 2015}, 630, "ACDT, UT+10:30 h"},
      {"Phoenix in June", "Phoenix", "33.45", "-112.07", "America/Phoenix", {21, 6, 2015}, -420, "MST, UT\u22127 h"},
      {"Kolkata", "Kolkata", "22.57", "88.36", "Asia/Kolkata", {21, 3, 2015}, 330, "IST, UT+5:30 h"},
      {"Kathmandu", "Kathmandu", "27.72", "85.32", "Asia/Kathmandu", {21, 3, 2015}, 345, "UT+5:45 h"},
      {"10 N on its zenith day", "San Jose", "10", "-84", "America/Costa_Rica", {16, 4, 2015}, -360, "CST, UT\u22126 h"},
      {"Tromso at midsummer", "Tromso", "69.65", "18.96", "Europe/Oslo", {21, 6, 2015}, 120, "CEST, UT+2 h"},
  };
  for (const Case& c : cases) {
    Presets p;
    p.CityName = c.city;
    p.Named = {"city", "year"};
    if (*c.lat) {
      p.LatitudeText = c.lat;
      p.LongitudeText = c.lon;
      p.Named.insert({"lat", "lon"});
    }
    p.TimeZoneText = c.tz;
    p.MonthText = std::to_string(c.date.Month);
    p.DayText = std::to_string(c.date.Day);
    p.Year = c.date.Year;
    SheetRequest request;
    request.StickCm = 3;
    ShadowSetting s;
    ASSERT_EQ(ResolveShadowSetting(request, p, s), "") << c.what;
    const Worksheet w = LayOutWorksheet(s, Paper::A4);
    EXPECT_TRUE(HeaderSays(w, c.clock)) << c.what;
    // The header's true noon on the clock of the hour marks: the transit's UT and the offset.
    const std::string row = w.Header.back().Text;
    int noonH = 0, noonM = 0;
    const std::size_t noon = row.find("true noon ");
    ASSERT_NE(noon, std::string::npos) << c.what << ": " << row;
    ASSERT_EQ(std::sscanf(row.c_str() + noon, "true noon %d:%d", &noonH, &noonM), 2) << row;
    EXPECT_NEAR(noonH + noonM / 60.0,
                static_cast<double>(TransitHours(s.Site.Place(), c.date, 0) + c.offsetMinutes / 60.0L), 1.0 / 60)
        << c.what << ": " << row;
    ASSERT_EQ(w.Curves.size(), 1u);
    const DayCurve& curve = w.Curves[0];
    ASSERT_FALSE(curve.Runs.empty()) << c.what;
    EXPECT_TRUE(curve.DateLabel.has_value()) << c.what;
    EXPECT_GE(curve.HourMarks.size(), 3u) << c.what;
    std::vector<PageRect> labels;
    if (curve.DateLabel) labels.push_back(curve.DateLabel->Box);
    for (const HourMark& h : curve.HourMarks) {
      const Real utHours = h.Hour - c.offsetMinutes / 60.0L;
      const PagePoint tip = ExpectedTip(w, SunAtLocalHours(s.Site.Place(), c.date, 0, utHours), s.StickCm);
      EXPECT_NEAR(h.At.x, tip.x, 0.1) << c.what << " " << h.Hour << "h";
      EXPECT_NEAR(h.At.y, tip.y, 0.1) << c.what << " " << h.Hour << "h";
      EXPECT_TRUE(h.Label.has_value()) << c.what << " " << h.Hour << "h";
      if (h.Label) labels.push_back(h.Label->Box);
    }
    for (std::size_t i = 0; i < labels.size(); ++i) {
      EXPECT_TRUE(w.Plot.Contains(labels[i])) << c.what;
      for (std::size_t j = 0; j < i; ++j) {
        const PageRect &a = labels[i], &b = labels[j];
        EXPECT_FALSE(a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom) << c.what;
      }
      // No curve point inside a label, nor any crossing of its box (sampled finely).
      for (const auto& run : curve.Runs) {
        for (std::size_t k = 0; k + 1 < run.size(); ++k) {
          for (int t = 0; t <= 20; ++t) {
            const PagePoint q{run[k].x + (run[k + 1].x - run[k].x) * t / 20, run[k].y + (run[k + 1].y - run[k].y) * t / 20};
            EXPECT_FALSE(labels[i].Contains(q)) << c.what << ": a label on the curve";
          }
        }
      }
    }
  }
  // Dates on two clocks: the header names both, the list of dates marks the other one.
  Presets p;
  p.CityName = "Essen";
  p.MonthText = "6";
  p.DayText = "21";
  p.Named = {"city", "year"};
  SheetRequest request;
  request.FurtherDates = {{21, 12, 2015}};
  ShadowSetting s;
  ASSERT_EQ(ResolveShadowSetting(request, p, s), "");
  const Worksheet w = LayOutWorksheet(s, Paper::A4);
  EXPECT_TRUE(HeaderSays(w, "hours on the local clock, CEST, UT+2 h; CET, UT+1 h"));
  EXPECT_TRUE(HeaderSays(w, "2015-06-21, 2015-12-21 (CET)."));
}

// --- The program's files --------------------------------------------------------------------

struct ProgramRun {
  int status;
  std::string errors;
};

ProgramRun Program(const std::string& args) {
  const std::string command = std::string(UMBRO_PROGRAM) + " " + args + " > out.txt 2> err.txt";
  const int raw = std::system(command.c_str());
  std::ifstream err("err.txt");
  std::stringstream text;
  text << err.rdbuf();
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
}

std::string Output(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
    pclose(pipe);
  }
  return text;
}

std::string ProgramOutputText(const std::string& name) {
  std::ifstream file(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// The longest run of dark pixels in one row of the page's lowest 29 mm, below the plot area:
// the scale bar.
int LongestDarkRow(const QImage& page, double dotsPerMm) {
  int longest = 0;
  for (int y = page.height() - static_cast<int>(29 * dotsPerMm); y < page.height(); ++y) {
    int run = 0;
    for (int x = 0; x < page.width(); ++x) {
      run = qGray(page.pixel(x, y)) < 128 ? run + 1 : 0;
      longest = std::max(longest, run);
    }
  }
  return longest;
}

TEST(WorksheetPdf, OnePageWithItsTextsAndA10cmScaleBar) {
  struct Case {
    const char* args;
    const char* pageSize;  // as pdfinfo gives it: 210 x 297 mm are 595.276 x 841.89 points
  } cases[] = {{"--year 2015 --month 2 --day 23 --dates 6-21", "595.276 x 841.89 pts (A4)"},
               {"--year 2015 --month 2 --day 23 --paper letter --stick-cm 4", "612 x 792 pts (letter)"}};
  for (const Case& c : cases) {
    fs::remove("sheet.pdf");
    const ProgramRun run = Program(std::string("--worksheet sheet.pdf ") + c.args);
    ASSERT_EQ(run.status, 0) << c.args << run.errors;
    const std::string info = Output("pdfinfo sheet.pdf");
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
    EXPECT_NE(info.find(std::string("Page size:       ") + c.pageSize), std::string::npos) << info;
    const std::string text = Output("pdftotext -layout sheet.pdf -");
    for (const char* expected : {"Wien, 48.20\u00B0 N, 16.37\u00B0 E", "UT+1 h", "2015-02-23", "How to use",
                                 "upright on the circled foot mark", "10 cm", "9h", "12h", "15h", "23 Feb",
                                 "Umbrograf " UMBRO_VERSION}) {
      EXPECT_NE(text.find(expected), std::string::npos) << c.args << ": " << expected;
    }
    // At 300 dots per inch 100 mm are 1181.1 dots; 0.5 % of it is 5.9 dots.
    ASSERT_EQ(std::system("pdftoppm -r 300 -gray sheet.pdf page"), 0);
    const QImage page(QStringLiteral("page-1.pgm"));
    ASSERT_FALSE(page.isNull());
    const double dotsPerMm = 300 / 25.4;
    const int bar = LongestDarkRow(page, dotsPerMm);
    std::printf("scale bar at 300 dpi: %d dots = %.2f mm\n", bar, bar / dotsPerMm);
    EXPECT_NEAR(bar, 100 * dotsPerMm, 100 * dotsPerMm * 0.005) << c.args;
    fs::remove("page-1.pgm");
  }
}

// The page's letters are the PDF's own Helvetica in Windows-1252: German, French and Spanish
// letters print as themselves (pdftotext reads them back), a letter beyond them as "?"; the
// 10 cm bar, rasterised at 600 dpi, measures 10 cm within 0.3 mm (7 dots).
TEST(WorksheetPdf, GermanFrenchAndSpanishLettersPrintAndTheBarIs10cm) {
  fs::remove("letters.pdf");
  const ProgramRun run = Program("--worksheet letters.pdf --year 2015 --lat 47.4 --lon 8.5 --city '\u00C4\u00F6\u00FC\u00DF "
                                 "\u00E9\u00E8\u00E7\u00F1\u00BF \u65E5\u00A1'");
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::string text = Output("pdftotext letters.pdf -");
  EXPECT_NE(text.find("\u00C4\u00F6\u00FC\u00DF \u00E9\u00E8\u00E7\u00F1\u00BF ?\u00A1, 47.40\u00B0 N"), std::string::npos) << text;
  // Only the page's lowest 30 mm (A4: 7016 dots high at 600 dpi), where the bar stands.
  ASSERT_EQ(std::system("pdftoppm -r 600 -gray -y 6307 -H 709 letters.pdf letters"), 0);
  const QImage page(QStringLiteral("letters-1.pgm"));
  ASSERT_FALSE(page.isNull());
  const double dotsPerMm = 600 / 25.4;
  const int bar = LongestDarkRow(page, dotsPerMm);
  std::printf("scale bar at 600 dpi: %d dots = %.3f mm\n", bar, bar / dotsPerMm);
  EXPECT_NEAR(bar / dotsPerMm, 100, 0.3);
  fs::remove("letters-1.pgm");
}

TEST(WorksheetPdf, BadValuesGiveOneLineAndStatus2) {
  const char* bad[] = {"--worksheet w.pdf --stick-cm 0", "--worksheet w.pdf --paper a3",
                       "--worksheet w.pdf --dates 2-30", "--worksheet w.pdf --dates 6-21,",
                       "--worksheet w.png", "--table t.txt", "--worksheet w.pdf --interval 90",
                       "--table t.csv --interval 7.5", "--worksheet w.pdf --zone 20",
                       "--worksheet w.pdf --city Wien --lat 10", "--worksheet w.pdf --lat 95 --lon 10",
                       "--worksheet w.pdf --city 'Xanadu Nowhere'", "--table t.csv --lat -33.9",
                       "--worksheet w.pdf --render r.png", "--worksheet /nonexistent/folder/w.pdf",
                       "--table /nonexistent/folder/t.csv", "--worksheet w.pdf --month 13",
                       "--worksheet w.pdf --zone -99", "--worksheet w.pdf --interval -5",
                       "--worksheet w.pdf --interval ''", "--worksheet w.pdf --month 0x2",
                       "--worksheet w.pdf --lat '1\n2' --lon 3", "--worksheet w.pdf --city ''"};
  for (const char* args : bad) {
    const ProgramRun run = Program(args);
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << args << ": " << run.errors;
    EXPECT_EQ(run.errors.rfind("umbrograf: ", 0), 0u) << args << ": " << run.errors;
  }
}

// A town of the gazetteer by its name gives its coordinates and its clock: Tromsø as GeoNames
// gives it (69.6489, 18.95508) with Europe/Oslo, the table the same as with all three typed;
// "Vienna" is the built-in Wien.
TEST(WorksheetPdf, TownsByNameGiveTheirPlaceAndClock) {
  const auto text = [](const char* name) {
    std::ifstream file(name);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
  };
  const std::string day = " --month 6 --day 21 --year 2024";
  ASSERT_EQ(Program("--table town.csv --city tromso" + day).status, 0);
  ASSERT_EQ(Program("--table typed.csv --city tromso --lat 69.6489 --lon 18.95508 --tz Europe/Oslo" + day).status, 0);
  ASSERT_EQ(Program("--table fixed.csv --city tromso --lat 69.6489 --lon 18.95508" + day).status, 0);
  EXPECT_FALSE(text("town.csv").empty());
  EXPECT_EQ(text("town.csv"), text("typed.csv"));
  EXPECT_NE(text("town.csv"), text("fixed.csv"));  // the clock counts: UT+1 h is not Oslo's summer time
  ASSERT_EQ(Program("--table vienna.csv --city Vienna" + day).status, 0);
  ASSERT_EQ(Program("--table wien.csv --city Wien" + day).status, 0);
  EXPECT_EQ(text("vienna.csv"), text("wien.csv"));
  for (const char* name : {"town.csv", "typed.csv", "fixed.csv", "vienna.csv", "wien.csv"}) fs::remove(name);
}

// Each refusal names what it refuses and the rule, on one short line: a stray argument or an
// unknown option quoted briefly, an option given no value, a number that is no number, a zone
// the database does not have (for the picture as for the worksheet), a day the zone's clock
// skipped (Pacific/Apia went from 2011-12-29 to 2011-12-31). No file is written.
TEST(WorksheetPdf, RefusalsNameWhatTheyRefuse) {
  struct Case { std::string args, named, rule; } cases[] = {
      {"--render r.png stray", "unexpected argument \"stray\"", "follows its option"},
      {"--render r.png 'a\x1b[31m" + std::string(300, 'b') + "'", "unexpected argument \"a\\x1B[31mbbb", "...\""},
      {"--render r.png --colour red", "unknown option \"--colour\"", "option"},
      {"--render r.png --day --month 3", "--day", "needs a value"},
      {"--render r.png --day", "--day", "needs a value"},
      {"--table t.csv --year abc", "--year \"abc\"", "whole decimal number"},
      {"--render r.png --steps abc", "--steps \"abc\"", "whole decimal number"},
      {"--table t.csv --stick-cm abc", "--stick-cm \"abc\"", "decimal number"},
      {"--render r.png --tz Nowhere/Zone", "--tz \"Nowhere/Zone\"", "no time zone of that name"},
      {"--table t.csv --tz Nowhere/Zone", "--tz \"Nowhere/Zone\"", "no time zone of that name"},
      {"--render r.png --tz Pacific/Apia --year 2011 --month 12 --day 30", "--tz \"Pacific/Apia\": 2011-12-30", "skipped"},
      {"--worksheet w.pdf --tz Pacific/Apia --year 2011 --month 12 --day 30", "--tz \"Pacific/Apia\": 2011-12-30", "skipped"},
      {"--table t.csv --tz Pacific/Apia --year 2011 --month 12 --day 29 --dates 12-31,12-30", "2011-12-30", "skipped"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all("r.png");
    std::filesystem::remove_all("t.csv");
    std::filesystem::remove_all("w.pdf");
    const ProgramRun run = Program(c.args);
    EXPECT_EQ(run.status, 2) << c.args;
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << c.args << ": " << run.errors;
    EXPECT_LE(run.errors.size(), 200u) << c.args << ": " << run.errors;
    EXPECT_NE(run.errors.find(c.named), std::string::npos) << c.args << ": " << run.errors;
    EXPECT_NE(run.errors.find(c.rule), std::string::npos) << c.args << ": " << run.errors;
    for (const char* file : {"r.png", "t.csv", "w.pdf"}) EXPECT_FALSE(std::filesystem::exists(file)) << c.args;
  }
  // The days either side of the skipped one are taken.
  const ProgramRun around = Program("--table t.csv --tz Pacific/Apia --year 2011 --month 12 --day 29 --dates 12-31");
  EXPECT_EQ(around.status, 0) << around.errors;
}

// A refused value is quoted briefly: one line naming the option, the value cut to at most
// 60 characters with its control characters escaped (no escape sequence reaches the terminal).
TEST(WorksheetPdf, RefusedValuesAreQuotedBriefly) {
  const std::string longText(30000, 'x'), controls = "'Wi\nen\x1b[31m'";
  struct Case { std::string args, option; } cases[] = {
      {"--table t.csv --tz " + longText, "--tz \"xxx"},
      {"--table t.csv --tz " + controls, "--tz \"Wi\\nen\\x1B[31m\""},
      {"--table t.csv --city " + longText, "--city \"xxx"},
      {"--table t.csv --city " + controls, "--city \"Wi\\nen\\x1B[31m\""},
      {"--table t.csv --lat " + longText + " --lon 3", "--lat \"xxx"},
      {"--table " + std::string(252, 'a') + ".csv", "--table \"aaa"},
      {"--worksheet " + longText + ".pdf", "--worksheet \"xxx"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = Program(c.args);
    const std::string shown = c.args.substr(0, 40);
    EXPECT_EQ(run.status, 2) << shown;
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << shown << ": " << run.errors.substr(0, 300);
    EXPECT_NE(run.errors.find(c.option), std::string::npos) << shown << ": " << run.errors.substr(0, 300);
    EXPECT_EQ(run.errors.find('\x1b'), std::string::npos) << shown;
    EXPECT_LT(run.errors.size(), 300u) << shown;
    const std::size_t quote = run.errors.find('"'), end = run.errors.find('"', quote + 1);
    EXPECT_LE(end - quote - 1, 60u) << run.errors.substr(0, 300);
  }
}

// A worksheet or a table replaces a file only with a finished file: a failure leaves the old
// one (and no temporary file) and names its cause; names and texts keep their letters.
TEST(WorksheetFiles, FailuresLeaveTheOldFileAndNameTheCause) {
  fs::remove_all("sheet_files");
  fs::create_directory("sheet_files");
  const fs::path back = fs::current_path();
  fs::current_path("sheet_files");
  umbro::testing::SmallDisk full("full", "12k"), readOnly("ro", "64k");
  if (!full.Mounted() || !readOnly.Mounted()) {
    fs::current_path(back);
    FAIL() << "no small tmpfs could be mounted, neither directly nor in a user and mount namespace";
  }
  for (const char* old : {"t.csv", "full/w.pdf", "full/t.csv", "ro/w.pdf"}) std::ofstream(old) << "old";
  std::ofstream("full/filler") << std::string(8000, 'x');  // leaves less than a table
  ASSERT_TRUE(readOnly.ReadOnly());
  fs::create_directory("adir.pdf");
  fs::create_symlink("/dev/full", "devfull.pdf");
  struct Case { std::string args, cause, kept; } cases[] = {
      {"--table t.csv --worksheet /nonexistent/t.pdf", "No such file or directory", "t.csv"},
      {"--worksheet devfull.pdf", "No space left on device", ""},
      {"--worksheet full/w.pdf", "No space left on device", "full/w.pdf"},
      {"--table full/t.csv", "No space left on device", "full/t.csv"},
      {"--worksheet ro/w.pdf", "Read-only file system", "ro/w.pdf"},
      {"--worksheet adir.pdf", "Is a directory", ""},
  };
  for (const Case& c : cases) {
    const ProgramRun run = Program(c.args);
    EXPECT_EQ(run.status, 2) << c.args;
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << c.args << ": " << run.errors;
    EXPECT_NE(run.errors.find(c.cause), std::string::npos) << c.args << ": " << run.errors;
    if (!c.kept.empty()) {
      EXPECT_EQ(ProgramOutputText(c.kept), "old") << c.args;
    }
  }
  EXPECT_FALSE(full.HoldsLeftovers());
  fs::current_path(back);
}

// Files replaced as cp replaces them: a file the user may not write is kept with the cause, a
// link's file is replaced and the link stays, a dangling link is refused; names byte for byte,
// texts in UTF-8. Nothing here needs mount rights.
TEST(WorksheetFiles, ReplacedAsCpReplacesThemWithTheirNamesWhole) {
  fs::remove_all("sheet_names");
  fs::create_directory("sheet_names");
  const fs::path back = fs::current_path();
  fs::current_path("sheet_names");
  for (const char* old : {"mine.csv", "mine.pdf", "real.csv"}) std::ofstream(old) << "old";
  fs::permissions("mine.csv", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions("mine.pdf", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::create_symlink("real.csv", "link.csv");
  fs::create_symlink("missing/gone.csv", "dangling.csv");
  const std::string asUser = umbro::testing::AsUserWithoutRights();
  struct Case { std::string command, cause, kept; } refused[] = {
      {asUser + UMBRO_PROGRAM + " --table mine.csv", "--table \"mine.csv\": cannot write the file: Permission denied", "mine.csv"},
      {asUser + UMBRO_PROGRAM + " --worksheet mine.pdf", "--worksheet \"mine.pdf\": cannot write the file: Permission denied", "mine.pdf"},
      {std::string(UMBRO_PROGRAM) + " --table dangling.csv", "--table \"dangling.csv\": cannot write the file: the name is a symbolic link", ""},
  };
  for (const Case& c : refused) {
    const int raw = std::system((c.command + " > out.txt 2> err.txt").c_str());
    const std::string said = ProgramOutputText("err.txt");
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 2) << c.command;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.command << ": " << said;
    EXPECT_NE(said.find(c.cause), std::string::npos) << c.command << ": " << said;
    if (!c.kept.empty()) {
      EXPECT_EQ(ProgramOutputText(c.kept), "old") << c.command;
    }
  }
  EXPECT_TRUE(fs::is_symlink("dangling.csv"));
  EXPECT_FALSE(fs::exists("missing"));
  // A link: its file is replaced, the link stays a link.
  EXPECT_EQ(Program("--table link.csv").status, 0);
  EXPECT_TRUE(fs::is_symlink("link.csv"));
  EXPECT_EQ(ProgramOutputText("real.csv").rfind("date,", 0), 0u);

  // Names byte for byte, texts in UTF-8; an existing file is replaced, as cp does.
  const ProgramRun named = Program("--worksheet Blätter.pdf --table Blätter.csv --city Zürich --lat 47.4 --lon 8.5");
  EXPECT_EQ(named.status, 0) << named.errors;
  EXPECT_NE(Output("pdftotext Blätter.pdf -").find("Zürich, 47.40\u00B0 N"), std::string::npos);
  EXPECT_EQ(ProgramOutputText("Blätter.csv").rfind("date,", 0), 0u);
  for (const char* name : {"日本.pdf", "😀.pdf"}) EXPECT_EQ(Program(std::string("--worksheet ") + name).status, 0) << name;
  // A name of 3000 letters is cut, so that the coordinates stay on the page.
  EXPECT_EQ(Program("--worksheet long.pdf --lat 47.4 --lon 8.5 --city " + std::string(3000, 'Z')).status, 0);
  EXPECT_NE(Output("pdftotext long.pdf -").find(std::string(40, 'Z') + "\u2026, 47.40\u00B0 N, 8.50\u00B0 E"),
            std::string::npos);
  for (const char* name : {"Blätter.pdf", "日本.pdf", "😀.pdf"}) EXPECT_TRUE(fs::is_regular_file(name)) << name;
  std::ofstream("t.csv") << "old";
  EXPECT_EQ(Program("--table t.csv").status, 0);
  EXPECT_EQ(ProgramOutputText("t.csv").rfind("date,", 0), 0u);
  fs::current_path(back);
}

// --- The table -----------------------------------------------------------------------------

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> f;
  std::stringstream in(line);
  for (std::string item; std::getline(in, item, ',');) f.push_back(item);
  return f;
}

double ArcsecBetween(double aDeg, double bRad) {
  return std::remainder(aDeg * M_PI / 180 - bRad, 2 * M_PI) * 180 / M_PI * 3600;
}

// Every row against the driver (to the table's rounding) and ERFA's chain (3"), the shadow
// against H / tan(altitude), and no step with the Sun up left out. Essen at zone 2 puts the
// local day across two UT dates; 7 cm and 20-minute steps.
TEST(WorksheetTable, RowsAgreeWithTheChainAndWithErfa) {
  const ProgramRun run = Program("--table sheet.csv --city Essen --zone 2 --year 2015 --month 2 --day 23 --stick-cm 7 --interval 20 --dates 6-21,12-21");
  ASSERT_EQ(run.status, 0) << run.errors;
  std::ifstream csv("sheet.csv");
  std::string line;
  std::getline(csv, line);
  EXPECT_EQ(line, "date,local_time,ut,sun_azimuth_n_deg,sun_altitude_deg,shadow_length_cm,shadow_ratio,"
                  "shadow_azimuth_n_deg");
  const TPolar essen{1, 7.0L * DegToRad, 51.464L * DegToRad};
  std::vector<std::string> seen;
  double worst = 0;
  while (std::getline(csv, line)) {
    const auto f = Fields(line);
    ASSERT_EQ(f.size(), 8u) << line;
    seen.push_back(f[0] + " " + f[1]);
    TCalDate date{std::stoi(f[0].substr(8, 2)), std::stoi(f[0].substr(5, 2)), std::stoi(f[0].substr(0, 4))};
    const int localMinutes = std::stoi(f[1].substr(0, 2)) * 60 + std::stoi(f[1].substr(3, 2));
    const int utMinutes = std::stoi(f[2].substr(0, 2)) * 60 + std::stoi(f[2].substr(3, 2));
    EXPECT_EQ((localMinutes - 120 + 1440) % 1440, utMinutes) << line;
    const TopoResult sun = SunAtLocalHours(essen, date, 2, localMinutes / 60.0L);
    const double azN = std::stod(f[3]), alt = std::stod(f[4]);
    EXPECT_NEAR(ArcsecBetween(azN - 180, static_cast<double>(sun.HorPolar.Lon)), 0, 0.19) << line;
    EXPECT_NEAR(ArcsecBetween(alt, static_cast<double>(sun.HorPolar.Lat)), 0, 0.19) << line;
    const double ratio = 1 / std::tan(static_cast<double>(sun.HorPolar.Lat));
    EXPECT_NEAR(std::stod(f[5]), 7 * ratio, 0.0005 + 1e-9 * ratio) << line;
    EXPECT_NEAR(std::stod(f[6]), ratio, 0.0005 + 1e-9 * ratio) << line;
    EXPECT_NEAR(std::remainder(std::stod(f[7]) - azN - 180, 360), 0, 1e-9) << line;

    const umbro::astro::TInstant when = umbro::astro::InstantFromUT(
        umbro::astro::JulianDate(date, 1.00L) + (localMinutes - 120) / 1440.0L);
    const auto ref = umbro::reference::ErfaSunPosition(
        static_cast<double>(when.JdUT), static_cast<double>(when.JdTT),
        static_cast<double>(essen.Lon), static_cast<double>(essen.Lat), ObserverHeightM);
    const double sky = std::hypot(ArcsecBetween(azN - 180, ref.azimuth) * std::cos(ref.altitude),
                                  ArcsecBetween(alt, ref.altitude));
    worst = std::max(worst, sky);
  }
  std::printf("table vs ERFA: %zu rows, largest difference %.2f\" on the sky\n", seen.size(), worst);
  EXPECT_LT(worst, 3.0);

  // Each 20-minute step from 0:00 to 24:00 with the Sun above 2.5 deg has its row, no other.
  std::vector<std::string> expected;
  for (const TCalDate& date : {TCalDate{23, 2, 2015}, TCalDate{21, 6, 2015}, TCalDate{21, 12, 2015}}) {
    for (int m = 0; m <= 1440; m += 20) {
      if (SunAtLocalHours(essen, date, 2, m / 60.0L).HorPolar.Lat <= MinAltitude) continue;
      char key[32];
      std::snprintf(key, sizeof key, "2015-%02d-%02d %02d:%02d", date.Month, date.Day, m / 60, m % 60);
      expected.push_back(key);
    }
  }
  EXPECT_EQ(seen, expected);
}

// Without --year the worksheet's and the table's dates are of the current year; a time zone
// the database does not have, or a time zone beside a fixed --zone, is refused.
// Dates in ISO 8601 in every date column: the year in four digits, with its sign before year
// 0 (0000, 0099, -0239), in the table and on the sheet; the ut column names its UT date
// where the zone puts the row on another one (Kiritimati, UT + 14 h: 10:00 local is 20:00 UT
// of the day before).
TEST(WorksheetTable, DatesInIso8601WithTheUTDateWhereItDiffers) {
  struct Case { std::string year, date; } cases[] = {{"0", "0000-02-23"}, {"99", "0099-02-23"}, {"-239", "-0239-02-23"}};
  // Both edges of the supported dates by the local clock: UT + 14 h puts the first hours of
  // -2350-01-01 on the UT date before, UT - 12 h the last of 5398-12-31 on 5399-01-01.
  for (const char* edge : {"--year -2350 --month 1 --day 1 --zone 14", "--year 5398 --month 12 --day 31 --zone -12",
                           "--year -2350 --month 1 --day 1 --tz Etc/GMT-14"}) {
    const ProgramRun run = Program(std::string("--table edge.csv --lat 48.2 --lon 16.4 ") + edge);
    EXPECT_EQ(run.status, 2) << edge;
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << edge << ": " << run.errors;
    EXPECT_NE(run.errors.find("-2350-01-01 00:00 UT to 5399-01-01 00:00 UT"), std::string::npos) << edge << ": " << run.errors;
  }
  for (const char* inside : {"--year -2350 --month 1 --day 1 --zone 0", "--year 5398 --month 12 --day 31 --zone 0"}) {
    EXPECT_EQ(Program(std::string("--table edge.csv --lat 48.2 --lon 16.4 ") + inside).status, 0) << inside;
  }
  for (const Case& c : cases) {
    const ProgramRun run = Program("--table dates.csv --worksheet dates.pdf --lat 48.2 --lon 16.4 --zone 1 --month 2 --day 23 --year " + c.year);
    ASSERT_EQ(run.status, 0) << c.year << ": " << run.errors;
    std::ifstream csv("dates.csv");
    std::string line;
    std::getline(csv, line);
    int rows = 0;
    for (; std::getline(csv, line); ++rows) {
      const auto f = Fields(line);
      EXPECT_EQ(f[0], c.date) << line;
      EXPECT_EQ(f[2].size(), 5u) << line;  // the same UT date: the clock alone
    }
    EXPECT_GT(rows, 10) << c.year;
    EXPECT_NE(Output("pdftotext dates.pdf -").find(c.date), std::string::npos) << c.year;
  }
  const ProgramRun kiritimati = Program("--table k.csv --lat 1.87 --lon -157.4 --zone 14 --year 2026 --month 2 --day 23");
  ASSERT_EQ(kiritimati.status, 0) << kiritimati.errors;
  std::ifstream csv("k.csv");
  std::string line;
  std::getline(csv, line);
  EXPECT_EQ(line.rfind("date,local_time,ut,", 0), 0u) << line;
  int before = 0, same = 0;
  while (std::getline(csv, line)) {
    const auto f = Fields(line);
    EXPECT_EQ(f[0], "2026-02-23") << line;
    const int local = std::stoi(f[1].substr(0, 2)) * 60 + std::stoi(f[1].substr(3, 2));
    if (local < 14 * 60) {
      ++before;
      EXPECT_EQ(f[2].substr(0, 11), "2026-02-22T") << line;
      EXPECT_EQ(std::stoi(f[2].substr(11, 2)) * 60 + std::stoi(f[2].substr(14, 2)), local + 10 * 60) << line;
    } else {
      ++same;
      EXPECT_EQ(std::stoi(f[2].substr(0, 2)) * 60 + std::stoi(f[2].substr(3, 2)), local - 14 * 60) << line;
    }
  }
  EXPECT_GT(before, 0);
  EXPECT_GT(same, 0);
}

TEST(WorksheetTable, CurrentYearAndTheTimeZoneOptions) {
  const ProgramRun run = Program("--table sheet.csv --city Essen --month 6 --day 21");
  ASSERT_EQ(run.status, 0) << run.errors;
  std::ifstream csv("sheet.csv");
  std::string line;
  std::getline(csv, line);
  std::getline(csv, line);
  const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  const int year = static_cast<int>(std::chrono::year_month_day{today}.year());
  EXPECT_EQ(line.substr(0, 11), std::to_string(year) + "-06-21,") << line;
  const auto f = Fields(line);
  const int local = std::stoi(f[1].substr(0, 2)) * 60 + std::stoi(f[1].substr(3, 2));
  const int ut = std::stoi(f[2].substr(0, 2)) * 60 + std::stoi(f[2].substr(3, 2));
  EXPECT_EQ(local - ut, 120) << line;  // Essen's summer time
  for (const char* bad : {"--table t.csv --tz Mars/Olympus", "--table t.csv --tz Europe/Berlin --zone 1"}) {
    const ProgramRun refused = Program(bad);
    EXPECT_EQ(refused.status, 2) << bad;
    EXPECT_NE(refused.errors.find("--tz"), std::string::npos) << bad << ": " << refused.errors;
  }
}

}  // namespace
