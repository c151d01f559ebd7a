// Umbrograf in the browser: the page's query (?city=Essen&interval=1440&clock=11.00) carries
// the desktop's presets and --tick-ms; then the console on the page, the introduction text
// built into the file, the two callbacks and the program's loop.
#include <emscripten.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "hosts/command_line.h"
#include "simulation/program.h"
#include "simulation/run.h"
#include "console/console.h"
#include "texts/texts.h"

namespace {

constexpr int BadPresetStatus = 2;

// The page's query string without its "?", as the page's address has it.
EM_JS(char*, umbro_page_query, (), {
  const query = location.search.substring(1);
  const length = lengthBytesUTF8(query) + 1;
  const out = _malloc(length);
  stringToUTF8(query, out, length);
  return out;
});
EM_JS(void, umbro_page_bad_preset, (const char* line), { Module.umbroBadPreset(UTF8ToString(line)); });
// The language the page chose (?lang=, the remembered choice, the browser's language).
EM_JS(char*, umbro_page_language, (), {
  const code = Module.umbroLanguage();
  const length = lengthBytesUTF8(code) + 1;
  const out = _malloc(length);
  stringToUTF8(code, out, length);
  return out;
});
// The page's own words in the chosen language.
EM_JS(void, umbro_page_texts, (const char* texts), { Module.umbroTexts(JSON.parse(UTF8ToString(texts))); });

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A query component decoded ("+" is a blank, %XX a byte); UTF-8 letters become Latin-1.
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
  std::string latin1;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if ((b & 0xE0) == 0xC0 && i + 1 < bytes.size()) {
      const int code = (b & 0x1F) << 6 | (static_cast<unsigned char>(bytes[i + 1]) & 0x3F);
      latin1.push_back(code < 256 ? static_cast<char>(code) : '?');
      ++i;
    } else {
      latin1.push_back(static_cast<char>(b));
    }
  }
  return latin1;
}

// The presets of the query; on a bad one returns false with one line in `error`.
bool ReadQuery(const std::string& query, umbro::app::CommandLine& cl, std::string& error) {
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
    if (name == "render" || name == "size" || name == "keys" || name == "steps") {
      error = name + _(": pictures are written by the desktop program only");
      return false;
    }
    error = umbro::app::ApplyOption(cl, name, value);
    if (!error.empty()) return false;
  }
  return true;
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
  const std::pair<const char*, const char*> words[] = {
      {"language", umbro::texts::CurrentLanguage().c_str()}, {"eingabe", _("Eingabe")}, {"input", _("Input")},
      {"ok", _("OK")}, {"abbruch", _("Abbruch")}, {"abbruchTip", _("Abbruch des Programmes")},
      {"ended", _("Programm beendet")}, {"restart", _("Neu starten")}, {"choice", _("Sprache")}};
  std::string json = "{";
  for (const auto& [name, text] : words) json += (json.size() > 1 ? "," : "") + JsonString(name) + ":" + JsonString(text);
  umbro_page_texts((json + "}").c_str());
}

}  // namespace

int main() {
  SpeakThePagesLanguage();
  char* query = umbro_page_query();
  const std::string text(query);
  std::free(query);
  umbro::app::CommandLine cl;
  std::string error;
  if (!ReadQuery(text, cl, error)) {
    umbro_page_bad_preset(("umbrograf: " + error).c_str());
    return BadPresetStatus;
  }
  umbro::console::ConsoleOptions options;
  if (cl.TickMs > 0) options.TickMs = cl.TickMs;
  static umbro::console::Console console(options);
  static umbro::app::Program program(console, cl.presets);
  umbro::app::StartRun(program);
  return console.Exec();
}
