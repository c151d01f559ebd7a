// Umbrograf in the browser: the page's query (?city=Essen&interval=1440&clock=11.00) carries
// the desktop's presets and --tick-ms; then the console on the page, the introduction text
// built into the file, the two callbacks and the program's loop.
#include <chrono>
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "hosts/command_line.h"
#include "hosts/web/web_host.h"
#include "hosts/web/web_worksheet.h"
#include "places/gazetteer.h"
#include "simulation/program.h"
#include "simulation/day_box.h"
#include "simulation/run.h"
#include "astro/calendar.h"
#include "simulation/status_lines.h"
#include "console/console.h"
#include "console/option_values.h"
#include "texts/texts.h"

namespace {

constexpr int BadPresetStatus = 2;

umbro::simulation::Program* TheProgram = nullptr;  // the page's one program, for its status

// The page's query string without its "?", as the page's address has it.
EM_JS(char*, umbro_page_query, (), {
  const query = location.search.substring(1);
  const length = lengthBytesUTF8(query) + 1;
  const out = _malloc(length);
  stringToUTF8(query, out, length);
  return out;
});
// The program ends on a preset it cannot ask about: the line, and the parameter that "Start
// again" leaves out of the address so that it does not end the same way again.
EM_JS(void, umbro_page_bad_preset, (const char* line, const char* parameter), {
  Module.umbroBadPreset(UTF8ToString(line), UTF8ToString(parameter));
});
// The language the page chose (?lang=, the remembered choice, the browser's language).
EM_JS(char*, umbro_page_language, (), {
  const code = Module.umbroLanguage();
  const length = lengthBytesUTF8(code) + 1;
  const out = _malloc(length);
  stringToUTF8(code, out, length);
  return out;
});
// A touch screen is the page's main pointer (a phone, a tablet): the picture's texts then
// say "tap" and name the bar's buttons.
EM_JS(int, umbro_page_touch, (), { return window.matchMedia && window.matchMedia("(pointer: coarse)").matches ? 1 : 0; });
// The page's own words in the chosen language.
EM_JS(void, umbro_page_texts, (const char* texts), { Module.umbroTexts(JSON.parse(UTF8ToString(texts))); });

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A query component decoded ("+" is a blank, %XX a byte): the page's UTF-8 as it is. The
// console turns what its raster cannot draw into its one substitute.
std::string Decode(const std::string& part) {
  std::string bytes;
  for (std::size_t i = 0; i < part.size(); ++i) {
    if (part[i] == '+') {
      bytes.push_back(' ');
    } else if (part[i] == '%' && i + 2 < part.size() && HexDigit(part[i + 1]) >= 0 && HexDigit(part[i + 2]) >= 0) {
      bytes.push_back(static_cast<char>(HexDigit(part[i + 1]) * 16 + HexDigit(part[i + 2])));
      i += 2;
    } else {
      bytes.push_back(part[i]);
    }
  }
  return bytes;
}

// The option a refusal line names first ("--day \"31\": ..." names day); empty for none.
std::string RefusedOption(const std::string& line) {
  if (line.compare(0, 2, "--") != 0) return {};
  return line.substr(2, line.find(' ') == std::string::npos ? std::string::npos : line.find(' ') - 2);
}

// A refused preset of a question the dialogue asks by a number: it is offered as given, so
// that the dialogue asks that question with the refusal (its own check refuses it again)
// instead of ending. False for a preset of no such question.
bool AskInstead(umbro::hosts::CommandLine& cl, const std::string& option, const std::string& value) {
  std::string* text = umbro::hosts::QuestionPresetText(cl.presets, option);
  if (!text) return false;
  *text = umbro::console::Latin1Text(value);
  return true;
}

// The presets of the query; on a bad one that no question asks about returns false with
// one line in `error` and the parameter in `parameter`.
bool ReadQuery(const std::string& query, umbro::hosts::CommandLine& cl, std::string& error, std::string& parameter) {
  std::size_t start = 0;
  while (start < query.size()) {
    std::size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    const std::string pair = query.substr(start, end - start);
    start = end + 1;
    if (pair.empty()) continue;
    const std::size_t equals = pair.find('=');
    const std::string name = Decode(pair.substr(0, equals));
    const std::string value = equals == std::string::npos ? "" : Decode(pair.substr(equals + 1));
    parameter = name;
    if (const std::string refusal = umbro::hosts::QueryRefusal(name); !refusal.empty()) {
      error = refusal;
      return false;
    }
    if (!umbro::hosts::IsOptionName(name)) continue;  // fbclid, utm_source, ...: not the page's
    error = umbro::hosts::ApplyOption(cl, name, value);
    if (!error.empty() && !AskInstead(cl, name, value)) return false;
    error.clear();
  }
  umbro::hosts::OfferToday(cl, std::chrono::system_clock::now());
  // What the presets say together (the date, the clock of ?tz= on it), as the desktop checks;
  // a question's preset it refuses (?day=31&month=2) is asked again by the dialogue.
  error = umbro::hosts::CheckCommandLine(cl);
  parameter = RefusedOption(error);
  if (!error.empty() && umbro::hosts::QuestionPresetText(cl.presets, parameter)) error.clear();
  return error.empty();
}

// A JSON string of UTF-8 text: quotes and backslashes escaped (the texts hold no controls).
std::string JsonString(const char* text) {
  std::string out = "\"";
  for (const char* c = text; *c; ++c) {
    if (*c == '"' || *c == '\\') out += '\\';
    out += *c;
  }
  return out + "\"";
}

void SpeakThePagesLanguage() {
  char* code = umbro_page_language();
  umbro::texts::SetLanguage(code);
  std::free(code);
  // The program's questions are written in English: as written (C) they are English.
  const std::string& language = umbro::texts::CurrentLanguage();
  const char* questions = language == "C" ? "en" : language.c_str();
  const std::pair<const char*, const char*> words[] = {
      {"language", language.c_str()}, {"questions", questions}, {"eingabe", _("Eingabe")}, {"input", _("Input")},
      {"ok", _("OK")}, {"placeQuestion", _("Name of the city of observation (e.g. Essen, Wien)")}, {"abbruch", _("Abbruch")}, {"abbruchTip", _("Abbruch des Programmes")},
      {"ended", _("Programm beendet")}, {"restart", _("Neu starten")}, {"choice", _("Sprache")}};
  std::string json = "{";
  for (const auto& [name, text] : words) json += (json.size() > 1 ? "," : "") + JsonString(name) + ":" + JsonString(text);
  // The control bar's and the key help's texts: the page holds them as written (German) and
  // takes these only in a chosen language.
  const std::pair<const char*, const char*> barWords[] = {
      {"pictureAlt", _("Umbrograf: the sky above the horizon with the Sun and the shadow of a stick. "
                       "Tap or press a key: one step. The Sun's position is read out after every step.")},
      {"bar", _("Controls")}, {"key", _("Key")}, {"tempo", _("Pace")}, {"perSecond", _("steps/s")},
      {"helpTitle", _("Keys")}, {"helpKey", _("Key")}, {"helpAction", _("Action")}, {"helpClose", _("Close")},
      {"tapPicture", _("Tap on the picture")}, {"sign", _("Change the sign")},
      {"keySpace", _("Space")}, {"keyCtrlC", _("Ctrl+C")},
      {"label:schritt", _("Step")}, {"help:schritt", _("one step (any key)")},
      {"label:lauf", _("Run")}, {"help:lauf", _("continuous / step by step")},
      {"label:pause", _("Pause")}, {"help:pause", _("pause; any key goes on")},
      {"label:bahn", _("Sun's path")}, {"help:bahn", _("path of the Sun (analemma) on/off")},
      {"label:tag", _("Day")}, {"help:tag", _("the Sun's day at a glance on/off")},
      {"label:sichern", _("Save picture")}, {"help:sichern", _("save the picture as a file")},
      {"label:neu", _("New input")}, {"help:neu", _("new input")},
      {"label:ende", _("End")}, {"help:ende", _("end the program")},
      {"label:zoom", _("Zoom")}, {"help:zoom", _("texts, stick and lines larger: 1, 2, 3 times (for the board)")},
      {"label:vollbild", _("Full screen")}, {"help:vollbild", _("full screen on/off (for the projector)")},
      {"label:arbeitsblatt", _("Worksheet")}, {"help:arbeitsblatt", _("a worksheet for the schoolyard (PDF)")},
      {"label:hilfe-knopf", _("Help")}, {"help:hilfe-knopf", _("this list of the keys")},
      {"placesCredit", _("Places: GeoNames (geonames.org), CC BY 4.0")}};
  if (umbro::texts::CurrentLanguage() != "C") {
    for (const auto& [name, text] : barWords) json += "," + JsonString(name) + ":" + JsonString(text);
  }
  umbro_page_texts((json + "}").c_str());
}

}  // namespace

// The status lines of the step last drawn, as the page reads them out (Latin-1, one
// sentence per line; empty before the first step): place, the local date and clock with the
// clock's name where the picture shows them (else the date), the clock in UT, the Sun's
// azimuth and altitude.
extern "C" EMSCRIPTEN_KEEPALIVE const char* umbro_web_status() {
  static std::string text;
  text.clear();
  if (!TheProgram || !TheProgram->console.DialogueDone || TheProgram->run.DateText.empty()) return text.c_str();
  const umbro::simulation::Program& p = *TheProgram;
  const umbro::astro::UTMinute ut = umbro::astro::RoundToMinuteUT(p.sun.JulianDay);
  text = p.run.PlaceText + ". " + p.run.DateText + ", " + umbro::shadow::TimeTextOf(ut.Hours, ut.Minutes) + ". " +
         umbro::simulation::SunTextOf(p.sun.SunAzimuth, p.sun.SunAltitude);
  return text.c_str();
}

// The day box's lines once after it was shown (Latin-1, one sentence per line), for the
// page to read out; empty otherwise.
extern "C" EMSCRIPTEN_KEEPALIVE const char* umbro_web_day_box() {
  static std::string text;
  text = TheProgram ? umbro::simulation::TakeDayBoxAnnouncement(*TheProgram) : std::string();
  return text.c_str();
}

// The pace (steps a second) that runs one day of the chosen time step in about ten seconds,
// the page's default; 0 before the dialogue has chosen a step.
extern "C" EMSCRIPTEN_KEEPALIVE double umbro_web_day_pace() {
  constexpr double SecondsPerDayShown = 10, HoursPerDay = 24;
  if (!TheProgram || !TheProgram->console.DialogueDone || !(TheProgram->answers.StepHours > 0)) return 0;
  return HoursPerDay / static_cast<double>(TheProgram->answers.StepHours) / SecondsPerDayShown;
}

namespace {

// The answer that names the town: its name in the page's language or its own, else with its
// country ("Paris, US") where a larger town answers to the name; empty when none names it.
std::string AnswerNaming(const umbro::places::Place& town) {
  const auto names = [&town](const std::string& answer) {
    const std::optional<umbro::places::Place> found = umbro::places::FindPlace(answer);
    return found && (found->Row == town.Row || (town.BuiltIn && found->BuiltIn == town.BuiltIn));
  };
  for (const std::string& name : {umbro::places::NameIn(town, umbro::texts::CurrentLanguage()), town.Name}) {
    if (names(name)) return name;
    if (names(name + ", " + town.Country)) return name + ", " + town.Country;
  }
  return {};
}

// A town as the page shows it: {"v": the answer naming it, "c": its country (ISO alpha-2),
// "lat": degrees north, "lon": degrees east}.
std::string TownJson(const std::string& answer, const umbro::places::Place& town) {
  char degrees[64];
  std::snprintf(degrees, sizeof degrees, "\"lat\":%.4f,\"lon\":%.4f", static_cast<double>(town.Latitude),
                static_cast<double>(town.Longitude));
  return "{\"v\":" + JsonString(answer.c_str()) + ",\"c\":" + JsonString(town.Country.c_str()) + "," + degrees + "}";
}

}  // namespace

// The place question's help while a name is typed (UTF-8): the town the text names now (or
// null), and up to eight towns whose name begins with it, the largest first, as JSON
// {"named": town, "list": [town, ...]}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* umbro_web_places(const char* typed) {
  constexpr std::size_t MostSuggestions = 8;
  static std::string json;
  std::optional<umbro::places::Place> named = umbro::places::FindPlace(typed);
  if (named && named->Country.empty()) {  // a built-in town by its exact name: its country
    const std::optional<umbro::places::Place> row = umbro::places::FindPlace(umbro::places::FoldName(typed));
    if (row && row->BuiltIn == named->BuiltIn) named->Country = row->Country;
  }
  json = "{\"named\":" + (named ? TownJson(typed, *named) : std::string("null")) + ",\"list\":[";
  bool first = true;
  for (const umbro::places::Place& town : umbro::places::Suggestions(typed, MostSuggestions)) {
    const std::string answer = AnswerNaming(town);
    if (answer.empty()) continue;
    json += (first ? "" : ",") + TownJson(answer, town);
    first = false;
  }
  json += "]}";
  return json.c_str();
}

int main() {
  SpeakThePagesLanguage();
  char* query = umbro_page_query();
  const std::string text(query);
  std::free(query);
  umbro::hosts::CommandLine cl;
  std::string error, parameter;
  if (!ReadQuery(text, cl, error, parameter)) {
    umbro_page_bad_preset(("umbrograf: " + umbro::console::OneLine(error)).c_str(), parameter.c_str());
    return BadPresetStatus;
  }
  umbro::console::ConsoleOptions options;
  if (cl.TickMs > 0) options.TickMs = cl.TickMs;
  static umbro::console::Console console(std::make_unique<umbro::hosts::web::WebHost>(), options);
  console.Touch = umbro_page_touch() != 0;
  static umbro::simulation::Program program(console, cl.presets);
  TheProgram = &program;
  umbro::hosts::web::SetWorksheetProgram(&program);
  umbro::simulation::StartRun(program);
  return console.Exec();
}
