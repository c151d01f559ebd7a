/*
 * Turns option names and values into the settings of one CommandLine and answers each refused
 * value with a line of text, where an empty string means accepted. ApplyOption takes one option at
 * a time: it tries the tables of presets first, then the options it handles itself, and hands the
 * rest to ApplyRenderOption, which hands its own rest to ApplySheetOption, where an unknown name
 * ends. What depends on several options together, such as a day and its month, waits for
 * CheckCommandLine, which must therefore run after the last option and after OfferToday. A refused
 * option may leave its target partly changed, so a CommandLine is fit for use only when no call
 * returned an error.
 */
#include "hosts/command_line.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "simulation/dialogue.h"
#include "simulation/zoom.h"
#include "shadow/clock.h"
#include "shadow/day_texts.h"
#include "shadow/limits.h"
#include "shadow/places.h"
#include "shadow/shadow_day.h"
#include "shadow/presets.h"
#include "astro/calendar.h"
#include "console/number_text.h"
#include "console/option_values.h"
#include "texts/texts.h"
#include "shadow/time_zone.h"
#include "shadow/today.h"

namespace umbro::hosts {

using astro::TCalDate;
using shadow::DayRefusal;
using shadow::IntervalRefusal;
using shadow::LatitudeRefusal;
using shadow::LongestTickMs;
using shadow::LongitudeRefusal;
using shadow::MinAltitude;
using shadow::MonthRefusal;
using shadow::MostFurtherDates;
using shadow::MostKeys;
using shadow::MostScreenPixels;
using shadow::MostSteps;
using shadow::PresetReal;
using shadow::Presets;
using shadow::ParseZoneMinutes;
using shadow::ScreenSide;
using shadow::StickCentimetres;
using shadow::ZoneClock;
using shadow::ZoneMinutesText;
using shadow::ZoneRefusal;
using simulation::RenderRequest;
using simulation::RunStartIsSupported;
using simulation::SupportedDatesText;
using simulation::YesNoWord;
using worksheet::PaperSize;
using worksheet::PaperSizes;
using worksheet::SheetRequest;

namespace {
constexpr std::size_t MostSizeDigits = 5;
constexpr std::int32_t MonthsPerYear = 12;
constexpr std::int32_t LongestMonthDays = 31;

// Besides the languages with a catalog, "C" is taken, which leaves the texts as written. The
// comparison is exact, so "DE" does not match "de".
bool IsLanguage(const std::string& code) {
  const std::vector<std::string> codes = texts::CatalogLanguages();
  return code == "C" || std::find(codes.begin(), codes.end(), code) != codes.end();
}

std::string Bad(const std::string& option, const std::string& value, const std::string& what) {
  return "--" + option + " " + console::QuotedValue(value) + ": " + what;
}

// A decimal real (a comma may stand for the point, as in the dialogue) within least..most.
bool IsReal(const std::string& text, long double least, long double most, long double* value = nullptr) {
  // Read into a local, so that the caller's value keeps what it held when the text is refused.
  long double read = 0;
  if (console::ReadReal(text, least, most, read, true) != console::ValueStatus::Read) return false;
  if (value) *value = read;
  return true;
}

// A decimal whole number within least..most.
bool IsInt(const std::string& text, std::int32_t least, std::int32_t most, std::int32_t* value = nullptr) {
  std::int64_t read = 0;
  if (console::ReadWhole(text, least, most, read) != console::ValueStatus::Read) return false;
  // The cast loses nothing, because the reader has already held the number between two 32-bit
  // bounds.
  if (value) *value = static_cast<std::int32_t>(read);
  return true;
}

// Used with both signs as the widest bounds: -AnyInt is -2147483647, one above the smallest 32-bit
// integer, so the range is symmetric and negating it cannot overflow.
constexpr std::int32_t AnyInt = std::numeric_limits<std::int32_t>::max();
constexpr long double AnyReal = std::numeric_limits<long double>::max();

// The refusal of a number option's value: that it is no number when it reads as none (a
// whole number for `whole`), else what it must be.
std::string NumberRefusal(const std::string& option, const std::string& value, bool whole, const std::string& expected) {
  long double real = 0;
  std::int64_t integer = 0;
  // The value is read again with the widest bounds, so only text that is no number at all gives
  // NotANumber. With --steps, 200000 reads well and gets the option's range as the answer, while
  // "abc" is told that a whole number is expected.
  const console::ValueStatus status = whole ? console::ReadWhole(value, std::numeric_limits<std::int64_t>::min(),
                                                                 std::numeric_limits<std::int64_t>::max(), integer)
                                            : console::ReadReal(value, -AnyReal, AnyReal, real, true);
  if (status != console::ValueStatus::NotANumber) return Bad(option, value, expected);
  return Bad(option, value, whole ? _("expected a whole decimal number") : _("expected a decimal number"));
}

// y or n as a letter (either case) or as a word: yes, ja, no, nein.
bool YesNo(const std::string& text, char& answer) {
  if (const std::optional<char> word = YesNoWord(text)) {
    answer = *word;
    return true;
  }
  // The length is tested first, so text[0] is the one character there is. The letter is stored in
  // the case it was typed, so readers of the answer meet both 'y' and 'Y'; on refusal the old
  // answer stays.
  if (text.size() != 1 || std::string("yYnN").find(text[0]) == std::string::npos) return false;
  answer = text[0];
  return true;
}

std::string Lower(std::string text) {
  // std::tolower is undefined for negative values other than EOF, and a plain char above 127 may
  // be negative; hence the step through unsigned char.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Takes what follows the last dot: "sun.day.PNG" gives "png". A name without a dot, or ending in
// one, gives an empty suffix, which no format check accepts. Directories are not split off, so
// "out.d/pic" gives "d/pic", which matches no format either.
std::string LowerSuffix(const std::string& name) {
  const auto dot = name.find_last_of('.');
  if (dot == std::string::npos) return {};
  return Lower(name.substr(dot + 1));
}

// A side of --size: decimal digits only (no sign, no hexadecimal "x").
bool IsSide(const std::string& text, std::int32_t& side) {
  if (text.empty() || text.size() > MostSizeDigits) return false;
  if (!std::all_of(text.begin(), text.end(), [](unsigned char c) { return c >= '0' && c <= '9'; })) return false;
  return IsInt(text, ScreenSide.Least, ScreenSide.Most, &side);
}

// Splits at the first x: "1280x720" gives 1280 and 720. A second x lands in the height's text and
// fails its digit test, and a missing side is an empty text, which fails too. The width is written
// before the height is checked, so a refused size can still have changed w.
bool ParseSize(const std::string& text, std::int32_t& w, std::int32_t& h) {
  const auto x = text.find_first_of("xX");
  if (x == std::string::npos || !IsSide(text.substr(0, x), w) || !IsSide(text.substr(x + 1), h)) return false;
  // Each side may be within its range while the picture as a whole is too large, so the product
  // has a limit of its own.
  return std::int64_t{w} * h <= MostScreenPixels;
}

std::string Quantity(std::int64_t n) { return std::to_string(n); }

// The first and the last year whose every day lies in the supported span of dates.
std::pair<std::int32_t, std::int32_t> SupportedYears() {
  // Testing the first and the last day is enough, because the supported dates form one unbroken
  // span.
  const auto wholeYear = [](std::int32_t y) {
    return RunStartIsSupported({1, 1, y}, 0, 0) && RunStartIsSupported({31, 12, y}, 0, 0);
  };
  // Starts one year before the span's first date and walks up to the first whole year; the last
  // year is found likewise from above. Both loops end only because the span holds at least one
  // whole year.
  std::int32_t first = astro::CalendarDateUT(astro::FirstSupportedJD).date.Year - 1;
  while (!wholeYear(first)) ++first;
  std::int32_t last = astro::CalendarDateUT(astro::LastSupportedJD).date.Year + 1;
  while (!wholeYear(last)) --last;
  return {first, last};
}

// Checks the presets' month (1 to 12) and day (one the month has), and that month, day,
// zone and clock keep the run's start in the supported span, each as the dialogue checks
// its answer; error line or empty.
std::string CheckPresetDates(const Presets& d) {
  const std::int32_t month = console::ParseInt(d.MonthText).Value;
  const std::int32_t day = console::ParseInt(d.DayText).Value;
  const long double zone = PresetReal(d.ZoneText);
  const long double clock = PresetReal(d.ClockText);
  const auto span = [](bool supported) { return supported ? std::string() : SupportedDatesText(); };
  struct Check {
    const char* option;
    // Refers to the text in the presets instead of copying it, so a Check must not outlive them.
    const std::string& value;
    std::string expected;  // empty when the value is taken
  };
  // The order decides which option gets the blame: the month before the day, the day before zone
  // and clock. All refusals are worked out before the loop, even for a bad month, but only the
  // first one found is reported.
  const Check checks[] = {
      {"month", d.MonthText, MonthRefusal(month)},
      {"month", d.MonthText, span(RunStartIsSupported({1, month, d.Year}, 0, 0))},
      {"day", d.DayText, DayRefusal({day, month, d.Year})},
      {"day", d.DayText, span(RunStartIsSupported({day, month, d.Year}, 0, 0))},
      {"zone", d.ZoneText, span(RunStartIsSupported({day, month, d.Year}, 0, zone))},
      // The clock is the zone's standard clock (--zone's own where it is fixed).
      {"clock", d.ClockText,
       span(RunStartIsSupported({day, month, d.Year}, astro::HoursToHM(astro::HMToHours(clock) - zone), zone))},
  };
  for (const Check& c : checks) {
    if (!c.expected.empty()) return Bad(c.option, c.value, _("expected ") + c.expected);
  }
  // The day on the clock --tz names: one that clock read.
  if (!d.TimeZoneText.empty()) return shadow::TimeZoneRefusal(d.TimeZoneText, {day, month, d.Year});
  return {};
}

// Options whose value is a preset text that must read as a real or an integer.
struct TextPreset {
  const char* Name;
  // A pointer to member, so that one loop can fill whichever text of a Presets the option names.
  std::string Presets::*Text;
  bool Integer;
};
// Serves both ApplyOption and QuestionPresetText: an option added here is parsed, stored and
// offered for asking again without further code.
const TextPreset TextPresets[] = {
    {"lat", &Presets::LatitudeText, false},   {"lon", &Presets::LongitudeText, false},
    {"month", &Presets::MonthText, true},     {"day", &Presets::DayText, true},
    {"zone", &Presets::ZoneText, false},      {"interval", &Presets::StepText, false},
    {"clock", &Presets::ClockText, false},    {"rotation", &Presets::RotationText, false},
};

// What a preset's number must be, as the dialogue asks for it: empty when it holds.
std::string PresetRefusal(const std::string& option, long double number) {
  if (option == "lat") return LatitudeRefusal(number);
  if (option == "lon") return LongitudeRefusal(number);
  if (option == "zone") return ZoneRefusal(number);
  if (option == "interval") return IntervalRefusal(number);
  // Month, day, clock and rotation have no range at this point. Month, day and clock are judged
  // later in CheckPresetDates, where the whole date is known.
  return {};
}

struct CharPreset {
  const char* Name;
  char Presets::*Answer;
};
const CharPreset CharPresets[] = {
    {"trace", &Presets::TraceAnswer}, {"strobe", &Presets::StrobeAnswer}, {"small", &Presets::SmallAnswer},
    {"touch", &Presets::TouchAnswer}};

// "6-21,12-21" -> the months and days (the year is set later); false on any other text.
bool ParseDates(const std::string& text, std::vector<TCalDate>& dates) {
  std::size_t start = 0;
  // With <= an empty last item is still looked at: in "6-21," the start reaches 5, the text's
  // length, and the empty item is refused. Without a further comma, the end of the text counts as
  // one, so the start moves past the length and the loop ends.
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string item = text.substr(start, comma - start);
    const auto dash = item.find('-');
    TCalDate d;
    if (dash == std::string::npos || !IsInt(item.substr(0, dash), 1, MonthsPerYear, &d.Month) ||
        !IsInt(item.substr(dash + 1), 1, LongestMonthDays, &d.Day)) {
      return false;
    }
    dates.push_back(d);
    start = comma + 1;
  }
  return dates.size() <= MostFurtherDates;
}

std::string ApplySheetOption(SheetRequest& r, const std::string& option, const std::string& value) {
  if (option == "worksheet" || option == "table") {
    if (value.empty()) return Bad(option, value, _("needs a file name"));
    (option == "worksheet" ? r.PdfFile : r.CsvFile) = value;
  } else if (option == "stick-cm") {
    long double cm = 0;
    if (!IsReal(value, StickCentimetres.Least, StickCentimetres.Most, &cm)) return NumberRefusal(option, value, false, _("expected 0.1 to 100"));
    r.StickCm = cm;
  } else if (option == "paper") {
    const PaperSize* size = nullptr;
    for (const PaperSize& p : PaperSizes) {
      // Only the typed value is lowered, so "A4" is taken as long as the names in PaperSizes are
      // lower case.
      if (Lower(value) == p.Name) size = &p;
    }
    if (!size) return Bad(option, value, _("expected a4 or letter"));
    r.paper = size->Kind;
  } else if (option == "dates") {
    // Cleared first, so that a repeated --dates replaces the earlier list instead of adding to it.
    r.FurtherDates.clear();
    if (!ParseDates(value, r.FurtherDates)) return Bad(option, value, _("expected up to 11 dates M-D, separated by commas"));
  } else {
    // The end of the chain that starts in ApplyOption: a name that reaches this point was known to
    // none of the three functions.
    return _("unknown option --") + console::OneLine(option);
  }
  return {};
}

std::string ApplyRenderOption(CommandLine& cl, const std::string& option, const std::string& value) {
  RenderRequest& r = cl.render;
  if (option == "render") {
    if (value.empty()) return Bad(option, value, _("needs a file name"));
    // Only --render itself turns rendering on. --size, --keys and --steps just fill the request
    // and have no such effect alone.
    cl.Render = true;
    r.FileName = value;
  } else if (option == "size") {
    if (!ParseSize(value, r.Width, r.Height)) {
      return Bad(option, value, _("expected WxH in decimal, ") + Quantity(ScreenSide.Least) + _(" to ") +
                                 Quantity(ScreenSide.Most) + _(" pixels each side, at most ") +
                                 Quantity(ScreenSide.Most) + "x" + Quantity(MostScreenPixels / ScreenSide.Most) + _(" in all"));
    }
  } else if (option == "keys") {
    // The length is counted in bytes, so a key typed as a multi-byte character uses up more than
    // one.
    if (value.size() > MostKeys) return Bad(option, value, _("expected at most ") + Quantity(MostKeys) + _(" keys"));
    r.Keys = value;
  } else if (option == "steps") {
    if (!IsInt(value, 0, MostSteps, &r.Steps)) {
      return NumberRefusal(option, value, true, _("expected 0 to ") + Quantity(MostSteps));
    }
  } else {
    return ApplySheetOption(cl.sheet, option, value);
  }
  return {};
}
}  // namespace

// N_ only marks a text for translation; the lookup happens in OptionDescription, once the language
// is known. The table serves the help and IsOptionName, while ApplyOption does not consult it, so
// a new option needs an entry here and a branch there. Ranges written out in these texts must be
// kept in step with the constants by hand.
const OptionHelp OptionTable[] = {
    {"city", "NAME", N_("place offered first (Wien, Essen, Belgrad, Istanbul or any other name)")},
    {"lat", "DEG", N_("latitude offered for a custom place, north positive")},
    {"lon", "DEG", N_("longitude offered for a custom place, east positive")},
    {"month", "M", N_("month offered (default: today's on the local clock)")},
    {"day", "D", N_("day offered (default: today's on the local clock)")},
    {"year", "Y", N_("the simulated year (default: the current one)")},
    {"zone", "H", N_("time difference to Universal Time offered, hours in quarter hours such as 5.5, 5.75 or 5:30 (for the worksheet and the table a fixed clock)")},
    {"tz", "NAME", N_("time zone, an IANA name such as Europe/Berlin, summer time included: the clock of the picture, "
                   "the worksheet and the table (for these by default the built-in city's)")},
    {"interval", "MIN", N_("time step offered, minutes (above 60: 24-hour steps)")},
    {"clock", "HH.MM", N_("clock time offered for 24-hour steps, on the zone's standard clock (no summer time)")},
    {"trace", "y|n", N_("shadow trace offered")},
    {"strobe", "y|n", N_("stroboscopic drawing offered")},
    {"rotation", "DEG", N_("view rotation offered, degrees")},
    {"small", "y|n", N_("small picture (640x480) offered")},
    {"zoom", "1|2|3", N_("scale of the picture's texts, stick, markers and lines for a large screen or a board "
                         "(default: 2 on screens 1800 pixels wide or wider, else 1; key z changes it)")},
    {"touch", "y|n", N_("the picture's texts for a touch screen or board: \"tap\" and the names of the browser's buttons "
                        "(default: the browser's own choice, else n)")},
    {"render", "FILE", N_("write the picture of a run with the offered answers to FILE (.bmp or .png), no window; "
                             "an existing FILE is replaced (as cp does), once the picture is finished; "
                             "screenshots (key s) never replace a file nor take FILE's name")},
    {"size", "WxH", N_("screen size the rendered picture stands for (default 1280x720; 160 to 7680 pixels each side, at most 7680x4320 in all)")},
    {"keys", "KEYS", N_("key presses before the picture is written, one per character (at most 1000)")},
    {"steps", "N", N_("further key presses without a command (at most 100000)")},
    {"tick-ms", "N", N_("least time between two animation ticks in ms (1: every timer event)")},
    {"worksheet", "FILE", N_("write a worksheet of the day's shadow at true scale to FILE (.pdf), no window; "
                                "an existing FILE is replaced (as cp does), once the worksheet is finished")},
    {"table", "FILE",
     // TRANSLATORS: %s is the least altitude of a Sun the table lists, a number of degrees.
     N_("write the Sun and the shadow at every interval step with the Sun above %s deg to FILE (.csv); "
     "its azimuths count from north through east, as on a compass (the picture's status line counts from south); "
     "an existing FILE is replaced (as cp does), once the table is finished")},
    {"stick-cm", "H", N_("height of the worksheet's and the table's stick, cm (default 5)")},
    {"paper", "a4|letter", N_("paper of the worksheet (default a4)")},
    {"dates", "M-D,...", N_("further dates for the worksheet and the table, e.g. 6-21,12-21")},
    {"lang", "de|en|es|fr|C", N_("language of the texts (default: the locale's; C: as written)")},
};
// The header declares the array without its size, so other code cannot work out the count and
// takes it from here.
const std::size_t OptionCount = std::size(OptionTable);

// The %s is replaced by hand, not by a printf call, so a translation that lacks it is returned as
// it is. Only the first one is filled in.
std::string OptionDescription(const OptionHelp& option) {
  std::string text = _(option.Description);
  const std::size_t at = text.find("%s");
  if (at == std::string::npos) return text;
  return text.replace(at, 2, texts::LocalDecimals(console::FormatReal(MinAltitude * math::RadToDeg, 0.1L)));
}

std::string ApplyOption(CommandLine& cl, const std::string& option, const std::string& typed) {
  // Recorded before any check, so Named also holds options whose value was refused, and unknown
  // ones.
  cl.presets.Named.insert(option);
  // A zone in hours and minutes ("5:30") is taken as the decimal hours the dialogue asks for.
  const std::optional<std::int32_t> zoneMinutes =
      option == "zone" && typed.find(':') != std::string::npos ? ParseZoneMinutes(typed) : std::nullopt;
  // "5:30" is 330 minutes and goes on as the decimal 5.5, which is also what a refusal quotes. A
  // text with a colon that does not parse stays as typed and is left to the number reader.
  const std::string value = zoneMinutes ? ZoneMinutesText(*zoneMinutes) : typed;
  Presets& d = cl.presets;
  for (const TextPreset& t : TextPresets) {
    if (option != t.Name) continue;
    long double number = 0;
    std::int64_t whole = 0;
    const console::ValueStatus status = t.Integer ? console::ReadWhole(value, -AnyInt, AnyInt, whole)
                                                  : console::ReadReal(value, -AnyReal, AnyReal, number, true);
    if (status == console::ValueStatus::NotANumber) {
      return Bad(option, value, t.Integer ? _("expected a whole decimal number") : _("expected a decimal number"));
    }
    if (t.Integer) number = static_cast<long double>(whole);
    // Beyond what the reader takes: the option's own range, else the reader's.
    if (status == console::ValueStatus::OutOfRange) number = value[0] == '-' ? -HUGE_VALL : HUGE_VALL;
    std::string refusal = PresetRefusal(option, number);
    if (refusal.empty() && status == console::ValueStatus::OutOfRange) {
      refusal = t.Integer ? _("a whole number from ") + Quantity(-AnyInt) + _(" to ") + Quantity(AnyInt)
                          : _("a decimal number of at most ") + Quantity(console::MostNumberCharacters) +
                                _(" characters, below 1e4932 in size");
    }
    if (!refusal.empty()) return Bad(option, value, _("expected ") + refusal);
    // The text is kept, not the number, because the dialogue offers it as the answer to its
    // question.
    d.*t.Text = value;
    return {};
  }
  for (const CharPreset& c : CharPresets) {
    if (option != c.Name) continue;
    if (!YesNo(value, d.*c.Answer)) return Bad(option, value, _("expected y or n"));
    return {};
  }
  if (option == "city") {
    if (value.empty()) return Bad(option, value, _("needs a name"));
    d.CityName = value;
  } else if (option == "tz") {
    if (value.empty()) return Bad(option, value, _("needs an IANA time-zone name such as Europe/Berlin"));
    // Checked here by name only, since the date may be set by a later option; CheckPresetDates
    // repeats the check with the date.
    if (std::string refusal = shadow::TimeZoneRefusal(value); !refusal.empty()) return refusal;
    d.TimeZoneText = value;
  } else if (option == "year") {
    // Only years supported from January 1 to December 31 are taken, so the year holds whichever
    // month and day are chosen with it.
    const auto [first, last] = SupportedYears();
    if (!IsInt(value, first, last, &d.Year)) {
      return NumberRefusal(option, value, true, _("expected a year from ") + Quantity(first) + _(" to ") + Quantity(last));
    }
  } else if (option == "lang") {
    // The value is only checked; nothing but the option's name is recorded here.
    if (!IsLanguage(value)) return Bad(option, value, _("expected de, en, es, fr or C"));
  } else if (option == "zoom") {
    if (!IsInt(value, 1, simulation::MostZoom, &d.Zoom)) return Bad(option, value, _("expected 1, 2 or 3"));
  } else if (option == "tick-ms") {
    long double ms = 0;
    // The reader's lower bound lets 0 through, so it is refused separately: a TickMs of 0 already
    // means the classic pace.
    if (!IsReal(value, 0, LongestTickMs, &ms) || ms <= 0) return NumberRefusal(option, value, false, _("expected 0 < N <= 10000"));
    cl.TickMs = static_cast<double>(ms);
  } else {
    return ApplyRenderOption(cl, option, value);
  }
  return {};
}

// The pointer leads into the caller's presets, so writing through it changes the offered answer,
// and it is valid only as long as they are.
std::string* QuestionPresetText(Presets& presets, const std::string& option) {
  for (const TextPreset& t : TextPresets) {
    if (option == t.Name) return &(presets.*t.Text);
  }
  return nullptr;
}

bool IsOptionName(const std::string& name) {
  return std::any_of(std::begin(OptionTable), std::end(OptionTable), [&name](const OptionHelp& o) { return name == o.Name; });
}

// An empty result does not show that the option exists, since unknown names give it too;
// IsOptionName answers that.
std::string QueryRefusal(const std::string& name) {
  for (const char* picture : {"render", "size", "keys", "steps"}) {
    if (name == picture) return name + _(": pictures are written by the desktop program only");
  }
  return {};
}

bool TakesFileName(const std::string& option) { return option == "render" || option == "worksheet" || option == "table"; }

// Today's date is worked out from the presets as they stand, so the options must be applied first,
// and CheckCommandLine must come afterwards to check the date offered here. The moment is passed
// in, so one value of now gives one result.
void OfferToday(CommandLine& cl, std::chrono::system_clock::time_point now) {
  shadow::OfferDate(cl.presets, shadow::TodayOn(cl.presets, now));
}

std::string CheckCommandLine(const CommandLine& cl) {
  // The date is checked in every mode, with or without a file to write, and its error comes before
  // those about files.
  if (const std::string error = CheckPresetDates(cl.presets); !error.empty()) return error;
  const SheetRequest& sheet = cl.sheet;
  if (sheet.Requested() && cl.Render) return _("--render cannot be combined with --worksheet or --table");
  // Suffixes are compared in lower case, so "Shadow.PDF" passes. An empty file name means that the
  // option was not given, as ApplySheetOption refuses an empty value.
  if (!sheet.PdfFile.empty() && LowerSuffix(sheet.PdfFile) != "pdf") {
    return "--worksheet " + console::QuotedValue(sheet.PdfFile) + _(": the file name must end in .pdf");
  }
  if (!sheet.CsvFile.empty() && LowerSuffix(sheet.CsvFile) != "csv") {
    return "--table " + console::QuotedValue(sheet.CsvFile) + _(": the file name must end in .csv");
  }
  // Without --render the picture's file name was never set, so its suffix is not looked at.
  if (!cl.Render) return {};
  const std::string suffix = LowerSuffix(cl.render.FileName);
  if (suffix != "bmp" && suffix != "png") {
    return "--render " + console::QuotedValue(cl.render.FileName) + _(": the file name must end in .bmp or .png");
  }
  return {};
}

}  // namespace umbro::hosts
