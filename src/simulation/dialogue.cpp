#include "simulation/dialogue.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "shadow/day_texts.h"
#include "shadow/places.h"
#include "simulation/simulation.h"
#include "simulation/status_lines.h"
#include "astro/calendar.h"
#include "console/option_values.h"
#include "console/pages.h"
#include "places/gazetteer.h"
#include "texts/texts.h"

namespace umbro::simulation {

using astro::TCalDate;
using math::Real;
using shadow::ClockOnLocalDate;
using shadow::DayClock;
using shadow::DayRefusal;
using shadow::FindCity;
using shadow::IntervalRefusal;
using shadow::LatitudeRefusal;
using shadow::LongestStepMinutes;
using shadow::LongitudeRefusal;
using shadow::MonthRefusal;
using shadow::Presets;
using shadow::ZoneClock;
using shadow::ZoneMinutesText;
using shadow::ZoneRefusal;

namespace {
constexpr Real DayStepHours = 24.0L;
constexpr Real MinutesAsClockFraction = 0.01L;  // 30 minutes -> 0.30 on the hh.mm clock
// Month numbers beyond this lie a million years from any supported date; the calendar's
// integer arithmetic is not asked about them.
constexpr std::int32_t LargestMonthNumber = 12000000;
constexpr std::int32_t SmallPicMaxX = 639;
constexpr std::int32_t SmallPicMaxY = 479;
constexpr std::int32_t SmallMarkerRadius = 7;
constexpr std::int32_t LargeMarkerRadius = 10;

void TakeDefaultsFromPresets(const Presets& d, Answers& a) {
  a.LatitudeText = d.LatitudeText;
  a.LongitudeText = d.LongitudeText;
  a.DayText = d.DayText;
  a.MonthText = d.MonthText;
  a.YearText = std::to_string(d.Year);
  a.StrobeAnswer = d.StrobeAnswer;
  a.TraceAnswer = d.TraceAnswer;
  a.StepText = d.StepText;
  a.ZoneText = d.ZoneText;
  a.RotationText = d.RotationText;
  a.SmallAnswer = d.SmallAnswer;
  a.ClockText = d.ClockText;
}

void ShowIntroPage(console::Console& con) {
  const std::string file = FindIntroFile(con.ExecutablePath());
  if (!file.empty()) con.ShowIntroPage(file, "Courier", L_(IntroVersionText), con.Colors.Black);
}

// A y/n question: the yes and no words of YesNoWord as such, any other answer by its last character.
void AskYesNo(console::Console& con, const char* prompt, char& answer) {
  std::string text(1, answer == 'y' ? texts::YesLetter() : answer);  // "j" in German
  con.PromptString(prompt, text);
  if (!con.ExitRequested()) answer = YesNoAnswerOf(text, answer);
}

void ChoosePictureSize(console::Console& con, Answers& answers, View& view) {
  AskYesNo(con, L_("small picture (y/n)?"), answers.SmallAnswer);
  answers.SmallPicture = answers.SmallAnswer == 'y';  // only the lower-case letter
  view.picture.MarkerRadius = answers.SmallPicture ? SmallMarkerRadius : LargeMarkerRadius;
  if (answers.SmallPicture) {
    view.picture.PicMaxX = SmallPicMaxX;
    view.picture.PicMaxY = SmallPicMaxY;
  } else {
    view.picture.PicMaxX = con.Canvas().MaxX();
    view.picture.PicMaxY = con.Canvas().MaxY();
  }
  CreatePicture(view.ChartBitmap, view.picture.PicMaxX + 1, view.picture.PicMaxY + 1, !con.ColorMode);
}

// The town a name answer means (a built-in town by its exact name first, else the largest
// town of the gazetteer answering to it), or nothing. The command line's name is looked up
// as it was given, with letters the console cannot draw ("Łódź").
std::optional<places::Place> TownNamed(const std::string& cityName, const Presets& presets) {
  if (cityName == console::Latin1Text(presets.CityName)) return places::FindPlace(presets.CityName);
  return places::FindPlace(console::Utf8OfLatin1(cityName));
}

// A town by its name gives the place and, unless it is one of the built-in towns, its zone
// for the zone question; any other name is a place of its own, its coordinates asked. So is
// a town of the gazetteer named on the command line together with --lat and --lon.
void AskPlace(console::Console& con, Answers& a, const Presets& presets) {
  con.PromptString(L_("Name of the city of observation (e.g. Essen, Wien)"), a.CityName);
  std::optional<places::Place> town = TownNamed(a.CityName, presets);
  const bool ownCoordinates = presets.Named.count("lat") && presets.Named.count("lon") &&
                              a.CityName == console::Latin1Text(presets.CityName);
  if (town && !town->BuiltIn && ownCoordinates) town.reset();
  a.CustomPlace = !town;
  a.PlaceZone = town && !town->BuiltIn ? town->Zone : std::string();
  if (town) a.TownLocation = town->Location;
  if (a.CustomPlace) {
    con.PromptReal(L_("Geogr. latitude in degrees"), a.LatitudeText, a.Latitude, LatitudeRefusal);
    con.PromptReal(L_("Geogr. longitude in degrees (E: >0!)"), a.LongitudeText, a.Longitude, LongitudeRefusal);
  }
}

// Empty when the run's start lies in the supported span, else what is expected.
std::string SpanRefusal(const TCalDate& date, Real utClock, Real zoneHours) {
  return RunStartIsSupported(date, utClock, zoneHours) ? std::string() : SupportedDatesText();
}

// A month from 1 to 12 and a day that the month has are asked again, as are month, day,
// zone and clock when they would move the run's start out of the supported span.
void AskDate(console::Console& con, Answers& a, std::int32_t year, TCalDate& simDate) {
  con.PromptInt(L_("Month"), a.MonthText, simDate.Month, [year](std::int32_t month) {
    const std::string outside = MonthRefusal(month);
    return outside.empty() ? SpanRefusal({1, month, year}, 0, 0) : outside;
  });
  con.PromptInt(L_("Day"), a.DayText, simDate.Day, [&simDate, year](std::int32_t day) {
    const TCalDate date{day, simDate.Month, year};
    const std::string missing = DayRefusal(date);
    return missing.empty() ? SpanRefusal(date, 0, 0) : missing;
  });
  a.YearText = std::to_string(year);
  simDate.Year = year;
}

void AskTimes(console::Console& con, Answers& a, const Presets& presets, const TCalDate& simDate) {
  // With a time zone (--tz) and no zone of its own, the question offers the zone's legal
  // offset on the chosen date, summer time included.
  constexpr std::int32_t SecondsPerQuarterHour = 900;
  const std::optional<Clock> zone = ZoneClock(ClockZoneOf(presets, a));
  if (zone && !presets.Named.count("zone")) {
    const DayClock day = ClockOnLocalDate(*zone, simDate);
    if (day.OffsetSeconds % SecondsPerQuarterHour == 0) a.ZoneText = ZoneMinutesText(day.OffsetSeconds / 60);
  }
  con.PromptReal(L_("time difference (t-UT) in hours"), a.ZoneText, a.ZoneHours, [&simDate](Real zone) {
    const std::string outOfUse = ZoneRefusal(zone);
    return outOfUse.empty() ? SpanRefusal(simDate, 0, zone) : outOfUse;
  });
  // The 24-hour mode's clock: the zone's standard clock at local noon of the chosen date.
  a.StandardHours = StandardHoursOf(ClockZoneOf(presets, a), a.ZoneHours,
                                    astro::JulianDateUT(simDate, 12) - a.ZoneHours / astro::HoursPerDay);
  Real minutes = 0;
  con.PromptReal(L_("time interval in minutes (<=60; otherwise 24h)"), a.StepText, minutes, IntervalRefusal);
  a.StepHours = StepHoursFromMinutes(minutes);
  if (a.StepHours == DayStepHours) {
    con.PromptReal(L_("clock time of interest (hh.mm, standard time)"), a.ClockText, a.ClockTime, [&simDate, &a](Real clock) {
      return SpanRefusal(simDate, astro::HoursToHM(astro::HMToHours(clock) - a.StandardHours), a.ZoneHours);
    });
  }
}

void AskDisplay(console::Console& con, Answers& a) {
  AskYesNo(con, L_("Should the trace of the shadow be drawn (y/n) ?"), a.TraceAnswer);
  a.DrawTrace = IsYes(a.TraceAnswer);
  AskYesNo(con, L_("Should motion be visualized stroboscopically (y/n) ?"), a.StrobeAnswer);
  a.Stroboscopic = IsYes(a.StrobeAnswer);
  con.PromptReal(L_("Rotation angle in degrees"), a.RotationText, a.RotationAngle);
}
}  // namespace

std::vector<std::string> IntroFileCandidates(const std::string& executablePath) {
  std::vector<std::string> candidates;
  // The folder first, then the language: a teacher's own Umbrograf.txt in the current
  // folder comes before the translated text beside the executable.
  const std::filesystem::path beside = std::filesystem::path(executablePath).parent_path();
  for (const std::filesystem::path& folder : {std::filesystem::path(), beside, std::filesystem::path(UMBRO_DATA_DIR)}) {
    for (const std::string& name : IntroFileNames()) candidates.push_back((folder / name).string());
  }
  return candidates;
}

std::vector<std::string> IntroFileNames() {
  const std::string language = texts::CurrentLanguage();
  if (language == "C") return {IntroFileName};
  return {"Umbrograf." + language + ".txt", IntroFileName};
}

std::string FindIntroFile(const std::string& executablePath) {
  for (const std::string& name : IntroFileCandidates(executablePath)) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(name, error);
    if (!std::filesystem::exists(status)) continue;
    // A FIFO would hang the window and /dev/zero never end: such a name is passed over, said so.
    if (!std::filesystem::is_regular_file(status) ||
        std::filesystem::file_size(name, error) > console::MostPageFileBytes) {
      std::cerr << "umbrograf: " << console::QuotedValue(name)
                << _(": passed over, the introduction is read only from a regular file of at most 64 KB") << "\n";
      continue;
    }
    if (console::FileExists(name)) return name;
  }
  return {};
}

Real StepHoursFromMinutes(Real minutes) {
  if (minutes > LongestStepMinutes) return DayStepHours;
  return astro::HMToHours(minutes * MinutesAsClockFraction);
}

bool IsYes(char answer) { return answer == 'y' || answer == 'Y'; }

std::optional<char> YesNoWord(const std::string& typed) {
  std::string word = typed;
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The answer's text as typed in the console (Latin-1) or on the command line (UTF-8).
  if (word == "yes" || word == "ja" || word == "oui" || word == "si" || word == "s\xED" || word == "s\xC3\xAD") return 'y';
  if (word == "no" || word == "nein" || word == "non") return 'n';
  return std::nullopt;
}

char YesNoAnswerOf(const std::string& typed, char previous) {
  if (const std::optional<char> word = YesNoWord(typed)) return *word;
  if (typed.empty()) return previous;
  // The language's own yes letter ("j") counts as "y", in its case.
  const char yes = texts::YesLetter();
  if (typed.back() == yes) return 'y';
  if (typed.back() == std::toupper(static_cast<unsigned char>(yes))) return 'Y';
  return typed.back();
}

bool RunStartIsSupported(const TCalDate& date, Real utClock, Real zoneHours) {
  if (date.Month > LargestMonthNumber || date.Month < -LargestMonthNumber) return false;
  const Real midnight = astro::JulianDateUT(date, 0);
  const Real start = astro::JulianDateUT(date, utClock);
  return astro::IsSupportedJD(midnight) && astro::IsSupportedJD(midnight + 1) && astro::IsSupportedJD(start) &&
         astro::IsSupportedJD(start + zoneHours / astro::HoursPerDay);
}

std::string SupportedDatesText() {
  return _("a date from ") + astro::InstantTextOf(astro::FirstSupportedJD) + " UT" + _(" to ") +
         astro::InstantTextOf(astro::LastSupportedJD) + " UT";
}

std::string ExeBaseNameOf(const std::string& executablePath) {
  const auto slash = executablePath.find_last_of("/\\");
  std::string name = slash == std::string::npos ? executablePath : executablePath.substr(slash + 1);
  const auto dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

void FirstTimeSetup(Program& p) {
  p.answers.CityName = console::Latin1Text(p.presets.CityName);
  p.run.ExeBaseName = ExeBaseNameOf(p.console.ExecutablePath());
  p.console.SetSpectralPalette();
  TakeDefaultsFromPresets(p.presets, p.answers);
  p.run.SetupDone = true;
  p.run.ShotCounter = 0;
  p.view.ChartCached = false;
  ShowIntroPage(p.console);
  ChoosePictureSize(p.console, p.answers, p.view);
}

void RunDialogue(Program& p) {
  console::Console& con = p.console;
  if (!con.IsWindowActive() || p.run.InDialogue || con.ExitRequested()) return;
  p.run.InDialogue = true;
  if (!p.run.SetupDone) FirstTimeSetup(p);
  con.ClearScreen();
  if (p.run.Aborted) con.StatusText = L_(AbortMessage);
  ShowIntroPage(p.console);
  AskPlace(con, p.answers, p.presets);
  AskDate(con, p.answers, p.presets.Year, p.sun.SimDate);
  AskTimes(con, p.answers, p.presets, p.sun.SimDate);
  AskDisplay(con, p.answers);
  p.run.InDialogue = false;
  // The console asks no more once the program is ending (Esc or "Abbruch" in a prompt).
  if (con.ExitRequested()) return;
  SetupSimulation(p);
  con.StatusText = RunningCaption(p.run, con.Touch);
  DrawStandingMessage(p.console, p.view.picture, p.answers);
  con.DialogueDone = true;
  p.run.Aborted = false;
  p.run.Paused = false;
}

}  // namespace umbro::simulation
