// The browser's town table: the page carries the gazetteer's table packed beside the program
// (not inside it, so that the program compiles and starts without it) and hands it over on
// first use, or once the first question is shown, whichever comes first.
#include <emscripten.h>

#include <cstdlib>
#include <string_view>
#include <vector>

#include "places/gazetteer.h"
#include "places/town_table.h"

namespace {

// The packed table's bytes in the program's memory (malloc, never freed: the table points
// into them) and their count in *length; null when the page has none. The page unpacks them
// now unless it has already done so in the background.
EM_JS(char*, umbro_page_towns, (int* length), {
  const bytes = Module.umbroTownsNow();
  if (!bytes) return 0;
  const out = _malloc(bytes.length);
  HEAPU8.set(bytes, out);
  HEAP32[length >> 2] = bytes.length;
  return out;
});

}  // namespace

namespace umbro::places {

const TownTable& Towns() {
  static std::vector<table::OtherName> otherNames;
  static const TownTable towns = [] {
    TownTable made;
    int length = 0;
    const char* bytes = umbro_page_towns(&length);
    if (!bytes || !UnpackTowns(std::string_view(bytes, static_cast<std::size_t>(length)), made, otherNames)) {
      EM_ASM({ console.error("umbrograf: the page's town table is missing or damaged"); });
      return TownTable{};
    }
    return made;
  }();
  return towns;
}

}  // namespace umbro::places

// The page has its town table unpacked: read it and fold its names now, while nobody waits.
extern "C" EMSCRIPTEN_KEEPALIVE void umbro_web_towns_ready() { umbro::places::Prepare(); }
