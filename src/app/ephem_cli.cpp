// umbrograf-ephem: a command-line ephemeris on the program's own driver, for teachers'
// tables and for checking the library from outside.
#include <CLI/CLI.hpp>

#include <array>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <regex>
#include <string>

#include "astro/calendar.h"
#include "astro/ephemeris.h"

namespace {

using umbro::astro::Real;
using umbro::astro::TCalDate;
using umbro::math::RadToDeg;

// Fail ends the program with this exit status for each error it reports, from a bad option to a
// body the ephemeris does not know.
constexpr int BadArguments = 2;
constexpr int MaxRows = 1000000;
constexpr long double MinutesPerDay = 1440;

// A name's position is the body index handed to TopoEphemeris, so the order must follow the Body
// enum: "sun" stands at 3. A name left out would leave a null pointer at the end, which ParseBody
// would then compare with a string.
constexpr std::array<const char*, umbro::astro::BodyCount> BodyNames = {
    "moon", "mercury", "venus", "sun", "mars", "jupiter", "saturn", "uranus", "neptune", "pluto"};

// These initial values apply when an option is absent. The help texts in main repeat some of them
// by hand, so a default has to be changed in both places.
struct Options {
  std::string date;
  double ut = 0;  // hh.mm
  double lat = 0, lon = 0, height = 100;
  std::string body = "sun";
  int count = 1;
  double stepMinutes = 60;
  bool csv = false;
};

// Errors go to stderr, so redirected table or CSV output does not contain them. Being noreturn
// lets ParseBody end in a call to it without a return value.
[[noreturn]] void Fail(const std::string& message) {
  std::cerr << "umbrograf-ephem: " << message << "\n";
  std::exit(BadArguments);
}

TCalDate ParseDate(const std::string& text) {
  static const std::regex form(R"((-?\d{1,5})-(\d{1,2})-(\d{1,2}))");
  std::smatch m;
  if (!std::regex_match(text, m, form)) Fail("--date wants YYYY-MM-DD, got \"" + text + "\"");
  // TCalDate is filled in the order day, month, year, the reverse of the typed form, hence the
  // groups 3, 2, 1. The pattern's limit of five year digits keeps stoi within the range of int.
  const TCalDate d{std::stoi(m[3]), std::stoi(m[2]), std::stoi(m[1])};
  if (d.Month < 1 || d.Month > 12 || d.Day < 1 || d.Day > 31)
    Fail("--date " + text + " has no such month or day");
  return d;
}

// Takes the text by value because it is lowered in place: "Sun", "SUN" and "3" all give 3. An
// index must be typed plainly; "03" matches nothing.
int ParseBody(std::string text) {
  // tolower is undefined for negative values other than EOF, and a plain char may be negative,
  // hence the cast to unsigned char.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (int i = 0; i < umbro::astro::BodyCount; ++i)
    if (text == BodyNames[i] || text == std::to_string(i)) return i;
  Fail("unknown body \"" + text + "\" (a name from moon to pluto, or an index 0..9)");
}

// Has to run before the range checks in main: a NaN compares false with everything, so fabs(lat) >
// 90 would let it pass.
void CheckFinite(double value, const char* option) {
  if (!std::isfinite(value)) Fail(std::string(option) + " must be a finite number");
}

// Date and minute of the day of an instant given in minutes from 0 h UT of a date,
// rounded to the whole minute with its carry into the next days.
struct ShownTime {
  TCalDate date;
  int hour, minute;
};
ShownTime ShowTime(const TCalDate& start, long double minutes) {
  // Rounding also absorbs the error of hh.mm in binary: 8.10 is stored slightly below 8.1, and
  // cutting off the fraction would show 08:09.
  const long double whole = std::round(minutes);
  // floor rather than truncation keeps the minute of the day within 0..1439 for negative times
  // too. 1530 minutes give day 1 and 90, shown as 01:30 of the next date; -30 give day -1 and
  // 1410, shown as 23:30 of the date before.
  const long double days = std::floor(whole / MinutesPerDay);
  const int minuteOfDay = static_cast<int>(whole - days * MinutesPerDay);
  // JulianDate reads a clock one hour ahead of UT, so 1.00 there is midnight UT. Adding whole days
  // keeps the instant at midnight, where CalendarDate's clock has not yet turned to the next date.
  const Real startJd = umbro::astro::JulianDate(start, 1.00L);  // 0 h UT
  const umbro::astro::DateAndClock dc = umbro::astro::CalendarDate(startJd + days);
  return {dc.date, minuteOfDay / 60, minuteOfDay % 60};
}

std::string DateText(const TCalDate& d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.Year, d.Month, d.Day);
  return buf;
}

// Names and order must match the values in PrintRow, in both forms. The table's angle columns are
// one place wider here than the numbers there, to make room for the degree sign.
void PrintHeader(bool csv) {
  if (csv) {
    std::puts(
        "date,ut,body,t_centuries,series_lon_deg,series_lat_deg,series_dist_au,ecl_lon_deg,"
        "ecl_lat_deg,distance_au,ra_deg,dec_deg,azimuth_deg,altitude_deg,topo_distance_au");
  } else {
    std::printf("%-10s %5s  %-7s %11s %10s %13s %11s %10s %11s %10s %13s\n", "date", "UT",
                "body", "ecl.lon", "ecl.lat", "distance/AU", "RA", "dec", "azimuth", "altitude",
                "topo.dist/AU");
  }
}

void PrintRow(bool csv, const ShownTime& t, int body, const umbro::astro::TopoResult& r) {
  const double d = static_cast<double>(RadToDeg);
  // The casts to double here and below are needed because printf's %f reads a double; a wider Real
  // passed as it is would be misread.
  auto deg = [d](Real a) { return static_cast<double>(a) * d; };
  const std::string date = DateText(t.date);
  if (csv) {
    std::printf("%s,%02d:%02d,%s,%.12f,%.6f,%.6f,%.9f,%.6f,%.6f,%.9f,%.6f,%.6f,%.6f,%.6f,%.9f\n",
                date.c_str(), t.hour, t.minute, BodyNames[body], static_cast<double>(r.T),
                deg(r.SeriesLon), deg(r.SeriesLat), static_cast<double>(r.SeriesDist),
                deg(r.EclPolar.Lon), deg(r.EclPolar.Lat), static_cast<double>(r.EclPolar.R),
                deg(r.EquPolar.Lon), deg(r.EquPolar.Lat), deg(r.HorPolar.Lon),
                deg(r.HorPolar.Lat), static_cast<double>(r.HorPolar.R));
  } else {
    std::printf("%-10s %02d:%02d  %-7s %10.4f° %9.4f° %13.9f %10.4f° %9.4f° %10.4f° %9.4f° %13.9f\n",
                date.c_str(), t.hour, t.minute, BodyNames[body], deg(r.EclPolar.Lon),
                deg(r.EclPolar.Lat), static_cast<double>(r.EclPolar.R), deg(r.EquPolar.Lon),
                deg(r.EquPolar.Lat), deg(r.HorPolar.Lon), deg(r.HorPolar.Lat),
                static_cast<double>(r.HorPolar.R));
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  CLI::App app{
      "Positions of the Sun, the Moon and the planets for a place and a time.\n"
      "Azimuth is counted from south towards west; ecliptic and equatorial coordinates are\n"
      "geocentric and referred to J2000; azimuth and altitude are topocentric and geometric.",
      "umbrograf-ephem"};
  app.add_option("--date", o.date, "date, YYYY-MM-DD")->required();
  app.add_option("--ut", o.ut, "Universal Time of the first row, hh.mm (8.30 = 8 h 30 min)")
      ->required();
  app.add_option("--lat", o.lat, "latitude in degrees, north positive")->required();
  app.add_option("--lon", o.lon, "longitude in degrees, east positive")->required();
  app.add_option("--height", o.height, "height above sea level in metres (default 100)");
  app.add_option("--body", o.body, "moon, mercury, venus, sun, mars, jupiter, saturn, uranus, "
                                   "neptune, pluto, or the index 0..9 (default sun)");
  app.add_option("--count", o.count, "number of rows (default 1)");
  app.add_option("--step-min", o.stepMinutes, "minutes between rows (default 60)");
  app.add_flag("--csv", o.csv, "comma-separated values with a header line");
  app.set_version_flag("--version", "umbrograf-ephem " UMBRO_VERSION);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    Fail(e.what());
  }

  const TCalDate date = ParseDate(o.date);
  const int body = ParseBody(o.body);
  // The first pair fixes the element type of the list, and the bare braces after it convert to
  // that type.
  for (auto [value, name] : {std::pair{o.ut, "--ut"}, {o.lat, "--lat"}, {o.lon, "--lon"},
                             {o.height, "--height"}, {o.stepMinutes, "--step-min"}})
    CheckFinite(value, name);
  if (std::fabs(o.lat) > 90) Fail("--lat must lie within -90..90 degrees");
  // The wide limit admits both ways of counting, -180..180 and 0..360.
  if (std::fabs(o.lon) > 360) Fail("--lon must lie within -360..360 degrees");
  if (o.count < 1 || o.count > MaxRows) Fail("--count must lie within 1.." + std::to_string(MaxRows));

  // The fields are radius, longitude, latitude, with angles in radians. The radius is simply 1;
  // the height goes to TopoEphemeris as an argument of its own.
  const umbro::math::TPolar place{1, o.lon * umbro::math::DegToRad, o.lat * umbro::math::DegToRad};
  // Steps are added in decimal hours because hh.mm does not add up: 8.30 becomes 8.5, and a step
  // of 45 minutes gives 9.25, which HoursToHM turns into 9.15.
  const long double startHours = umbro::astro::HMToHours(o.ut);
  try {
    // The first position before any output, so a body without a series prints nothing.
    umbro::astro::TopoEphemeris(date, place, body, o.ut, o.height);
    PrintHeader(o.csv);
    for (int k = 0; k < o.count; ++k) {
      // Each row is reckoned from the start, not from the row before, so rounding errors do not
      // pile up. The date stays that of the first row while the hours may pass 24 or fall below 0;
      // ShowTime carries them into the printed date.
      const long double hours = startHours + k * static_cast<long double>(o.stepMinutes) / 60;
      const auto r = umbro::astro::TopoEphemeris(date, place, body,
                                                 umbro::astro::HoursToHM(hours), o.height);
      PrintRow(o.csv, ShowTime(date, hours * 60), body, r);
    }
  } catch (const umbro::astro::UnknownBody& e) {
    Fail(e.what());
  }
  return 0;
}
