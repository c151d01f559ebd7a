#include "hosts/web/web_worksheet.h"

#include <emscripten.h>

#include <cctype>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "astro/calendar.h"
#include "astro/events.h"
#include "console/number_text.h"
#include "console/option_values.h"
#include "hosts/command_line.h"
#include "shadow/clock.h"
#include "shadow/day_texts.h"
#include "texts/texts.h"
#include "worksheet/sheet_setting.h"
#include "worksheet/worksheet.h"
#include "worksheet/worksheet_pdf.h"

namespace umbro::hosts::web {

namespace {

const simulation::Program* TheProgram = nullptr;

EM_JS(void, umbro_page_sheet_download, (const char* name, const char* type, const char* bytes, int length), {
  Module.umbroDownload(UTF8ToString(name), HEAPU8.slice(bytes, bytes + length), UTF8ToString(type));
});

// The presets of the sheet: the picture's place and clock as the dialogue answered them (before
// the first answers, what it offers), on the page's ?tz= clock when it names one.
shadow::Presets PicturePresets() {
  shadow::Presets p = TheProgram->presets;
  const simulation::Answers& a = TheProgram->answers;
  if (TheProgram->console.DialogueDone && !a.CityName.empty()) {
    // The dialogue's answers are the console's Latin-1; a name kept as offered keeps the
    // preset's UTF-8 (with letters beyond Latin-1 the console cannot show).
    p.CityName = a.CityName == console::Latin1Text(p.CityName) ? p.CityName : console::Utf8OfLatin1(a.CityName);
    p.LatitudeText = a.LatitudeText;
    p.LongitudeText = a.LongitudeText;
    p.ZoneText = a.ZoneText;
    p.Named.erase("lat");
    p.Named.erase("lon");
    p.Named.erase("city");
    if (a.CustomPlace) p.Named.insert({"lat", "lon"});
  }
  // The picture's clock is its zone's offset, or the page's named time zone.
  if (p.TimeZoneText.empty()) p.Named.insert("zone");
  else p.Named.erase("zone");
  const long double minutes = shadow::PresetReal(TheProgram->presets.StepText);
  const bool sheetStep = minutes >= 1 && minutes <= 60 && minutes == std::floor(minutes);
  p.StepText = sheetStep ? TheProgram->presets.StepText : "10";
  return p;
}

// A file name after the place: its letters and digits (UTF-8 kept), others as "_".
std::string FileNameOf(const shadow::ShadowSetting& s) {
  std::string name;
  for (const char c : s.PlaceName) {
    const auto u = static_cast<unsigned char>(c);
    name += (std::isalnum(u) || u >= 0x80 || c == '-') ? c : '_';
  }
  if (name.empty()) {
    char place[64];
    std::snprintf(place, sizeof place, "%.2f_%.2f", static_cast<double>(s.Site.Latitude * math::RadToDeg),
                  static_cast<double>(s.Site.Longitude * math::RadToDeg));
    name = place;
  }
  return name;
}

void Hand(const std::string& name, const char* type, const std::string& bytes) {
  umbro_page_sheet_download(name.c_str(), type, bytes.data(), static_cast<int>(bytes.size()));
}

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

void SetWorksheetProgram(const simulation::Program* program) { TheProgram = program; }

std::string WriteWorksheetDownloads(const std::string& request) {
  CommandLine cl;
  cl.presets = PicturePresets();
  bool table = false;
  std::size_t start = 0;
  while (start < request.size()) {
    std::size_t end = request.find('&', start);
    if (end == std::string::npos) end = request.size();
    const std::string pair = request.substr(start, end - start);
    start = end + 1;
    const std::size_t equals = pair.find('=');
    if (equals == std::string::npos) continue;
    const std::string name = pair.substr(0, equals), value = pair.substr(equals + 1);
    if (name == "table") {
      table = value == "1";
      continue;
    }
    if (name != "month" && name != "day" && name != "year" && name != "dates" && name != "stick-cm" && name != "paper") continue;
    if (std::string error = ApplyOption(cl, name, value); !error.empty()) return error;
  }
  if (std::string error = CheckCommandLine(cl); !error.empty()) return error;
  shadow::ShadowSetting s;
  if (std::string error = worksheet::ResolveShadowSetting(cl.sheet, cl.presets, s); !error.empty()) return error;
  const std::string pdf = worksheet::WorksheetPdfBytes(worksheet::LayOutWorksheet(s, cl.sheet.paper));
  if (pdf.empty()) return _("the worksheet could not be written: out of memory");
  const std::string name = FileNameOf(s);
  Hand(name + ".pdf", "application/pdf", pdf);
  if (table) Hand(name + ".csv", "text/csv", shadow::TableCsv(s, shadow::TableRows(s)));
  return {};
}

}  // namespace umbro::hosts::web

// The form's words in the page's language, the picture's place and clock, and the dates it
// offers: today (the page's date) and the year's equinoxes and solstices on the picture's
// clock; JSON.
extern "C" EMSCRIPTEN_KEEPALIVE const char* umbro_web_worksheet_form(int year, int month, int day) {
  using namespace umbro;
  static std::string json;
  const shadow::Presets p = hosts::web::PicturePresets();
  const long double zone = shadow::PresetReal(p.ZoneText);
  std::string clock = p.TimeZoneText.empty() ? "UT" + std::string(zone < 0 ? "" : "+") + p.ZoneText + " h" : p.TimeZoneText;
  std::string place = p.CityName;
  if (p.Named.count("lat")) place += " (" + p.LatitudeText + ", " + p.LongitudeText + ")";
  json = "{\"title\":" + hosts::web::JsonString(_("Worksheet")) + ",\"place\":" + hosts::web::JsonString(_("Place and clock")) +
         ",\"placeText\":" + hosts::web::JsonString(place + ", " + clock) + ",\"dates\":" + hosts::web::JsonString(_("Dates")) +
         ",\"stick\":" + hosts::web::JsonString(_("Stick height, cm")) + ",\"paper\":" + hosts::web::JsonString(_("Paper")) +
         ",\"table\":" + hosts::web::JsonString(_("also the table (CSV)")) + ",\"ok\":" + hosts::web::JsonString(_("Download")) +
         ",\"cancel\":" + hosts::web::JsonString(_("Close")) + ",\"offered\":[";
  // Today, then the year's seasons on the picture's clock: the page's ?tz= zone with its
  // summer time at each instant (the browser's zone data), else the zone's fixed offset. The
  // clock's own date (an event in the last hour before local midnight keeps its date).
  constexpr long double MinutesPerHour = 60;
  const std::optional<shadow::Clock> named =
      p.TimeZoneText.empty() ? std::nullopt : shadow::ZoneClock(p.TimeZoneText);
  const shadow::Clock clockOfSheet =
      named ? *named : shadow::FixedClock(static_cast<std::int32_t>(std::lround(zone * MinutesPerHour)));
  std::string offered = "{\"label\":" + hosts::web::JsonString(_("today")) + ",\"year\":" + std::to_string(year) +
                        ",\"month\":" + std::to_string(month) + ",\"day\":" + std::to_string(day) + "}";
  const char* names[] = {N_("March equinox"), N_("June solstice"), N_("September equinox"), N_("December solstice")};
  for (const astro::Season& season : astro::SeasonsOf(year)) {
    const astro::TCalDate d = shadow::ReadClock(clockOfSheet, season.When.JdUT).Date;
    offered += ",{\"label\":" + hosts::web::JsonString(_(names[season.Which])) + ",\"year\":" + std::to_string(d.Year) +
               ",\"month\":" + std::to_string(d.Month) + ",\"day\":" + std::to_string(d.Day) + "}";
  }
  json += offered + "]}";
  return json.c_str();
}

// Writes the form's request (WriteWorksheetDownloads); the empty text, or the refusal's line.
extern "C" EMSCRIPTEN_KEEPALIVE const char* umbro_web_worksheet(const char* request) {
  static std::string answer;
  answer = umbro::hosts::web::WriteWorksheetDownloads(request);
  return answer.c_str();
}
