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
#include "texts/texts.h"

namespace umbro::app {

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

void TakeDefaultsFromPresets(Program& p) {
  const Presets& d = p.presets;
  Answers& a = p.answers;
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

void ShowIntroPage(Program& p) {
  const std::string file = FindIntroFile(p.console.ExecutablePath());
  if (!file.empty()) p.console.ShowIntroPage(file, "Courier", L_(IntroVersionText), p.console.Black);
}

// A y/n question: the words yes, ja, no, nein as such, any other answer by its last character.
void AskYesNo(console::Console& con, const char* prompt, char& answer) {
  std::string text(1, answer == 'y' ? texts::YesLetter() : answer);  // "j" in German
  con.PromptString(prompt, text);
  if (!con.ExitRequested()) answer = YesNoAnswerOf(text, answer);
}

void ChoosePictureSize(Program& p) {
  console::Console& con = p.console;
  AskYesNo(con, L_("small picture (y/n)?"), p.answers.SmallAnswer);
  p.answers.SmallPicture = p.answers.SmallAnswer == 'y';  // only the lower-case letter
  p.view.picture.MarkerRadius = p.answers.SmallPicture ? SmallMarkerRadius : LargeMarkerRadius;
  if (p.answers.SmallPicture) {
    p.view.picture.PicMaxX = SmallPicMaxX;
    p.view.picture.PicMaxY = SmallPicMaxY;
  } else {
    p.view.picture.PicMaxX = con.GetMaxX();
    p.view.picture.PicMaxY = con.GetMaxY();
  }
  con.CreatePicture(p.view.ChartBitmap, p.view.picture.PicMaxX + 1, p.view.picture.PicMaxY + 1);
}

void AskPlace(Program& p) {
  console::Console& con = p.console;
  Answers& a = p.answers;
  con.PromptString(L_("Name of the city of observation (Essen, Belgrad, Istanbul, Wien)"), a.CityName);
  a.CustomPlace = FindCity(a.CityName) == nullptr;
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
void AskDate(Program& p) {
  console::Console& con = p.console;
  Answers& a = p.answers;
  const std::int32_t year = p.presets.Year;
  con.PromptInt(L_("Month"), a.MonthText, p.sun.SimDate.Month, [year](std::int32_t month) {
    const std::string outside = MonthRefusal(month);
    return outside.empty() ? SpanRefusal({1, month, year}, 0, 0) : outside;
  });
  con.PromptInt(L_("Day"), a.DayText, p.sun.SimDate.Day, [&p, year](std::int32_t day) {
    const TCalDate date{day, p.sun.SimDate.Month, year};
    const std::string missing = DayRefusal(date);
    return missing.empty() ? SpanRefusal(date, 0, 0) : missing;
  });
  a.YearText = std::to_string(year);
  p.sun.SimDate.Year = year;
}

void AskTimes(Program& p) {
  console::Console& con = p.console;
  Answers& a = p.answers;
  // With a time zone (--tz) and no zone of its own, the question offers the zone's legal
  // offset on the chosen date, summer time included.
  constexpr std::int32_t SecondsPerQuarterHour = 900;
  const std::optional<Clock> zone = ZoneClock(p.presets.TimeZoneText);
  if (zone && !p.presets.Named.count("zone")) {
    const DayClock day = ClockOnLocalDate(*zone, p.sun.SimDate);
    if (day.OffsetSeconds % SecondsPerQuarterHour == 0) a.ZoneText = ZoneMinutesText(day.OffsetSeconds / 60);
  }
  con.PromptReal(L_("time difference (t-UT) in hours"), a.ZoneText, a.ZoneHours, [&p](Real zone) {
    const std::string outOfUse = ZoneRefusal(zone);
    return outOfUse.empty() ? SpanRefusal(p.sun.SimDate, 0, zone) : outOfUse;
  });
  Real minutes = 0;
  con.PromptReal(L_("time interval in minutes (<=60; otherwise 24h)"), a.StepText, minutes, IntervalRefusal);
  a.StepHours = StepHoursFromMinutes(minutes);
  if (a.StepHours == DayStepHours) {
    con.PromptReal(L_("clock time of interest (hh.mm)"), a.ClockText, a.ClockTime,
                   [&p](Real clock) { return SpanRefusal(p.sun.SimDate, clock, p.answers.ZoneHours); });
  }
}

void AskDisplay(Program& p) {
  console::Console& con = p.console;
  Answers& a = p.answers;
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
        std::filesystem::file_size(name, error) > console::Console::MostPageFileBytes) {
      std::cerr << "umbrograf: " << console::QuotedValue(name)
                << _(": passed over, the introduction is read only from a regular file of at most 64 KB") << "\n";
      continue;
    }
    if (console::Console::FileExists(name)) return name;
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
  if (word == "yes" || word == "ja") return 'y';
  if (word == "no" || word == "nein") return 'n';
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
  return IsSupportedJulianDay(midnight) && IsSupportedJulianDay(midnight + 1) && IsSupportedJulianDay(start) &&
         IsSupportedJulianDay(start + zoneHours / astro::HoursPerDay);
}

std::string SupportedDatesText() {
  const auto instant = [](Real jd) {
    const astro::UTMinute m = astro::RoundToMinuteUT(jd);
    char clock[16];
    std::snprintf(clock, sizeof clock, " %02d:%02d UT", m.Hours, m.Minutes);
    return DateTextOf(m.Date) + clock;
  };
  return _("a date from ") + instant(astro::FirstSupportedJD) + _(" to ") + instant(astro::LastSupportedJD);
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
  TakeDefaultsFromPresets(p);
  p.run.SetupDone = true;
  p.run.ShotCounter = 0;
  p.view.ChartCached = false;
  ShowIntroPage(p);
  ChoosePictureSize(p);
}

void RunDialogue(Program& p) {
  console::Console& con = p.console;
  if (!con.IsWindowActive() || p.run.InDialogue || con.ExitRequested()) return;
  p.run.InDialogue = true;
  if (!p.run.SetupDone) FirstTimeSetup(p);
  con.ClearScreen();
  if (p.run.Aborted) con.StatusText = L_(AbortMessage);
  ShowIntroPage(p);
  AskPlace(p);
  AskDate(p);
  AskTimes(p);
  AskDisplay(p);
  p.run.InDialogue = false;
  // The console asks no more once the program is ending (Esc or "Abbruch" in a prompt).
  if (con.ExitRequested()) return;
  SetupSimulation(p);
  con.StatusText = RunningCaption(p);
  DrawStandingMessage(p);
  con.DialogueDone = true;
  p.run.Aborted = false;
  p.run.Paused = false;
}

}  // namespace umbro::app
