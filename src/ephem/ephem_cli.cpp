// umbrograf-ephem: a command-line ephemeris on the program's own driver, for teachers'
// tables and for checking the library from outside.
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>

#include "astro/calendar.h"
#include "astro/ephemeris.h"
#include "astro/transform.h"
#include "shadow/limits.h"
#include "texts/language_choice.h"
#include "texts/texts.h"

namespace {

using umbro::astro::Real;
using umbro::astro::TCalDate;
using umbro::math::RadToDeg;

constexpr int BadArguments = 2;
constexpr int MaxRows = 1000000;
constexpr Real MinutesPerDay = 1440;
constexpr double LowestHeightM = -1000, HighestHeightM = 100000;
constexpr double LowestPressureHPa = 0, HighestPressureHPa = 1200;
constexpr double LowestTemperatureC = -100, HighestTemperatureC = 60;

struct Options {
  std::string date;
  double ut = 0;  // hh.mm
  double lat = 0, lon = 0, height = 100;
  std::string body = "sun";
  int count = 1;
  double stepMinutes = 60;
  bool csv = false;
  bool apparent = false;
  std::string refraction;  // "P,T"
};

[[noreturn]] void Fail(const std::string& message) {
  std::cerr << "umbrograf-ephem: " << message << "\n";
  std::exit(BadArguments);
}

std::string Number(double value) {
  std::ostringstream s;
  s << std::setprecision(15) << value;
  return s.str();
}

// Astronomical year numbering with four digits at least: -0001-03-01, 0000-01-01.
std::string DateText(const TCalDate& d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%04d-%02d-%02d", d.Year < 0 ? "-" : "",
                d.Year < 0 ? -d.Year : d.Year, d.Month, d.Day);
  return buf;
}


std::string InstantText(Real jdUT) {
  const umbro::astro::UTMinute t = umbro::astro::RoundToMinuteUT(jdUT);
  char buf[16];
  std::snprintf(buf, sizeof buf, " %02d:%02d", t.Hours, t.Minutes);
  return DateText(t.Date) + buf;
}

const std::string& SupportedSpanText() {
  static const std::string text = InstantText(umbro::astro::FirstSupportedJD) + ".." +
                                  InstantText(umbro::astro::LastSupportedJD) + " UT";
  return text;
}

bool Supported(Real jdUT) {
  return jdUT >= umbro::astro::FirstSupportedJD && jdUT <= umbro::astro::LastSupportedJD;
}

TCalDate ParseDate(const std::string& text) {
  static const std::regex form(R"((-?\d{1,5})-(\d{1,2})-(\d{1,2}))");
  std::smatch m;
  if (!std::regex_match(text, m, form))
    Fail(_("--date wants YYYY-MM-DD (a minus sign for years before 0), got \"") + text + "\"");
  const TCalDate d{std::stoi(m[3]), std::stoi(m[2]), std::stoi(m[1])};
  if (d.Month < 1 || d.Month > 12) Fail("--date " + text + _(": the month lies outside 1..12"));
  if (!umbro::astro::IsCalendarDate(d)) {
    if (d.Year == 1582 && d.Month == 10 && d.Day <= 31)
      Fail("--date " + text + _(" is one of the days 1582-10-05..1582-10-14 that the Gregorian "
           "reform skipped"));
    Fail("--date " + text + _(": the day lies outside 1..") +
         std::to_string(umbro::astro::DaysInMonth(d.Year, d.Month)) + _(" for that month"));
  }
  const Real midnight = umbro::astro::JulianDateUT(d, 0);
  if (!Supported(midnight) && !Supported(midnight + 1))
    Fail("--date " + DateText(d) + _(" lies outside the supported dates ") + SupportedSpanText());
  return d;
}

umbro::astro::Body ParseBody(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (const auto body = umbro::astro::BodyNamed(text)) return *body;
  Fail(_("unknown body \"") + text + _("\" (a name from moon to pluto, or an index 0..9)"));
}

void CheckWithin(double value, double lowest, double highest, const std::string& what) {
  if (!(value >= lowest && value <= highest))
    Fail(what + " " + Number(value) + _(" lies outside ") + Number(lowest) + ".." +
         Number(highest));
}

// "P,T": pressure in hPa and temperature in degrees Celsius.
void ParseRefraction(const std::string& text, umbro::astro::TChainOptions& chain) {
  static const std::regex form(R"(\s*([-+]?[0-9]*\.?[0-9]+)\s*,\s*([-+]?[0-9]*\.?[0-9]+)\s*)");
  std::smatch m;
  if (!std::regex_match(text, m, form))
    Fail(_("--refraction wants PRESSURE,TEMPERATURE in hPa and deg C, got \"") + text + "\"");
  const double pressure = std::stod(m[1]), temperature = std::stod(m[2]);
  CheckWithin(pressure, LowestPressureHPa, HighestPressureHPa, _("--refraction pressure (hPa)"));
  CheckWithin(temperature, LowestTemperatureC, HighestTemperatureC,
              _("--refraction temperature (deg C)"));
  chain.Refraction = true;
  chain.PressureHPa = pressure;
  chain.TemperatureC = temperature;
}

// The rows' Julian dates (UT), start + i * step: all inside the supported span and the body's
// series span, else one line naming what is outside.
struct RowTimes {
  Real startJd = 0, stepDays = 0;
  Real At(int i) const { return startJd + i * stepDays; }
};
RowTimes CheckRows(const TCalDate& date, const Options& o, umbro::astro::Body body) {
  const Real spanMinutes = (umbro::astro::LastSupportedJD - umbro::astro::FirstSupportedJD) *
                           MinutesPerDay;
  CheckWithin(o.stepMinutes, -static_cast<double>(spanMinutes), static_cast<double>(spanMinutes),
              "--step-min");
  RowTimes rows{umbro::astro::JulianDateUT(date, static_cast<Real>(o.ut)),
                static_cast<Real>(o.stepMinutes) / MinutesPerDay};
  if (!Supported(rows.startJd))
    Fail("--ut " + Number(o.ut) + _(" on ") + DateText(date) +
         _(" puts the first row outside the supported dates ") + SupportedSpanText());
  const Real last = rows.At(o.count - 1);
  if (!Supported(last))
    Fail("--count " + std::to_string(o.count) + _(" rows of --step-min ") + Number(o.stepMinutes) +
         _(" run past the supported dates ") + SupportedSpanText());
  for (Real jd : {rows.startJd, last}) {
    if (!umbro::astro::WithinSeriesSpan(body, umbro::astro::InstantFromUT(jd).JdTT)) {
      const umbro::astro::TSeriesSpan& span = umbro::astro::SeriesSpanOf(body);
      Fail(std::string(_("the series of ")) + umbro::astro::BodyNames[body] +
           _(" is valid for the years ") + std::to_string(span.FirstYear) + ".." +
           std::to_string(span.LastYear) + _(" only; the table reaches ") + InstantText(jd) + " UT");
    }
  }
  return rows;
}

void PrintHeader(bool csv) {
  if (csv) {
    std::puts(
        "date,ut,body,t_centuries,delta_t_s,series_lon_deg,series_lat_deg,series_dist_au,"
        "ecl_lon_deg,ecl_lat_deg,distance_au,ra_deg,dec_deg,ra_date_deg,dec_date_deg,"
        "azimuth_deg,altitude_deg,topo_distance_au");
  } else {
    std::printf("%-11s %5s  %-7s %6s %11s %10s %13s %11s %10s %11s %10s %13s\n", "date", "UT",
                "body", "ΔT/s", "ecl.lon", "ecl.lat", "distance/AU", "RA", "dec", "azimuth",
                "altitude", "topo.dist/AU");
  }
}

void PrintRow(bool csv, const umbro::astro::UTMinute& t, umbro::astro::Body body,
              const umbro::astro::TopoResult& r) {
  const double d = static_cast<double>(RadToDeg);
  auto deg = [d](Real a) { return static_cast<double>(a) * d; };
  const std::string date = DateText(t.Date);
  if (csv) {
    std::printf("%s,%02d:%02d,%s,%.12f,%.3f,%.6f,%.6f,%.9f,%.6f,%.6f,%.9f,%.6f,%.6f,%.6f,%.6f,"
                "%.6f,%.6f,%.9f\n",
                date.c_str(), t.Hours, t.Minutes, umbro::astro::BodyNames[body],
                static_cast<double>(r.T), static_cast<double>(r.DeltaT), deg(r.SeriesLon),
                deg(r.SeriesLat), static_cast<double>(r.SeriesDist), deg(r.EclPolar.Lon),
                deg(r.EclPolar.Lat), static_cast<double>(r.EclPolar.R), deg(r.EquPolar.Lon),
                deg(r.EquPolar.Lat), deg(r.EquOfDate.Lon), deg(r.EquOfDate.Lat),
                deg(r.HorPolar.Lon), deg(r.HorPolar.Lat), static_cast<double>(r.HorPolar.R));
  } else {
    std::printf(
        "%-11s %02d:%02d  %-7s %6.1f %10.4f° %9.4f° %13.9f %10.4f° %9.4f° %10.4f° %9.4f° "
        "%13.9f\n",
        date.c_str(), t.Hours, t.Minutes, umbro::astro::BodyNames[body],
        static_cast<double>(r.DeltaT), deg(r.EclPolar.Lon), deg(r.EclPolar.Lat),
        static_cast<double>(r.EclPolar.R), deg(r.EquPolar.Lon), deg(r.EquPolar.Lat),
        deg(r.HorPolar.Lon), deg(r.HorPolar.Lat), static_cast<double>(r.HorPolar.R));
  }
}

}  // namespace

int main(int argc, char** argv) {
  umbro::texts::SetLanguage(umbro::texts::LanguageFromEnvironment(std::getenv));
  if (const std::string chosen = umbro::texts::LanguageFromArguments(argc, argv); !chosen.empty()) {
    umbro::texts::SetLanguage(chosen);
  }
  Options o;
  CLI::App app{
      _("Positions of the Sun, the Moon and the planets for a place and a time.\n"
      "Azimuth is counted from south towards west. Ecliptic and equatorial coordinates are\n"
      "geocentric and referred to J2000 (the CSV adds right ascension and declination of the\n"
      "equator of the date); azimuth and altitude are topocentric. The series run on\n"
      "Terrestrial Time, TT = UT + delta T (printed), the Earth's rotation on UT.\n"
      "Without --apparent all places are geometric, mean equator and equinox of the date.\n"
      "Dates from ") + SupportedSpanText() + _("; each body's series also has its own span."),
      "umbrograf-ephem"};
  // CLI11's own words of the help in the program's language.
  for (const char* word : {N_("Usage"), N_("OPTIONS"), N_("REQUIRED"), N_("TEXT"), N_("INT"), N_("FLOAT")}) {
    app.get_formatter()->label(word, _(word));
  }
  app.option_defaults()->group(_("Options"));
  app.set_help_flag("-h,--help", _("Print this help message and exit"));
  app.add_option("--date", o.date, _("date of the first row, YYYY-MM-DD (astronomical year)"))
      ->required();
  app.add_option("--ut", o.ut, _("Universal Time of the first row, hh.mm (8.30 = 8 h 30 min)"))
      ->required();
  app.add_option("--lat", o.lat, _("latitude in degrees, north positive"))->required();
  app.add_option("--lon", o.lon, _("longitude in degrees, east positive"))->required();
  app.add_option("--height", o.height, _("height above sea level in metres (default 100)"));
  app.add_option("--body", o.body, _("moon, mercury, venus, sun, mars, jupiter, saturn, uranus, "
                                   "neptune, pluto, or the index 0..9 (default sun)"));
  app.add_option("--count", o.count, _("number of rows (default 1)"));
  app.add_option("--step-min", o.stepMinutes, _("minutes between rows (default 60)"));
  app.add_flag("--csv", o.csv, _("comma-separated values with a header line"));
  app.add_flag("--apparent", o.apparent,
               _("apparent places: light-time, annual aberration and nutation (true equator and "
               "equinox of the date, apparent sidereal time)"));
  app.add_option("--refraction", o.refraction,
                 _("P,T: add atmospheric refraction to the altitude for the pressure P (hPa) and "
                 "temperature T (deg C); none below -1 deg"));
  std::string language;
  app.add_option("--lang", language, _("language of the texts (default: the locale's; C: as written)"))
      ->check(CLI::IsMember({"de", "en", "C"}));
  app.set_version_flag("--version", "umbrograf-ephem " UMBRO_VERSION, _("Display program version information and exit"));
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
  const umbro::astro::Body body = ParseBody(o.body);
  CheckWithin(o.lat, static_cast<double>(umbro::app::LatitudeDegrees.Least),
              static_cast<double>(umbro::app::LatitudeDegrees.Most), "--lat");
  CheckWithin(o.lon, static_cast<double>(umbro::app::LongitudeDegrees.Least),
              static_cast<double>(umbro::app::LongitudeDegrees.Most), "--lon");
  CheckWithin(o.height, LowestHeightM, HighestHeightM, "--height");
  CheckWithin(o.count, 1, MaxRows, "--count");
  if (!std::isfinite(o.ut)) Fail("--ut " + Number(o.ut) + _(" is not a finite clock reading"));
  umbro::astro::TChainOptions chain;
  chain.Apparent = o.apparent;
  if (!o.refraction.empty()) ParseRefraction(o.refraction, chain);
  const RowTimes rows = CheckRows(date, o, body);

  const umbro::astro::Observer observer{o.lat * umbro::math::DegToRad, o.lon * umbro::math::DegToRad, o.height};
  PrintHeader(o.csv);
  for (int i = 0; i < o.count; ++i) {
    const Real jd = rows.At(i);
    const auto r = umbro::astro::TopoEphemeris(umbro::astro::InstantFromUT(jd), observer, body, chain);
    PrintRow(o.csv, umbro::astro::RoundToMinuteUT(jd), body, r);
  }
  return 0;
}
