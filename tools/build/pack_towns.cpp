// Writes the gazetteer's compiled-in table packed (places/town_table.h) into FILE, for the
// browser page to carry beside its program. Built for WebAssembly and run by node in the
// browser build, so that the rows keep the page's own layout.
// Usage: pack_towns FILE
#include <cstdio>
#include <fstream>
#include <string>

#include "places/town_table.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: pack_towns FILE\n", stderr);
    return 2;
  }
  const std::string packed = umbro::places::PackTowns(
      umbro::places::Towns(), "umbrograf towns, packed by tools/build/pack_towns.cpp from src/places/gazetteer_table.h");
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(packed.data(), static_cast<std::streamsize>(packed.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "pack_towns: %s: cannot write\n", argv[1]);
    return 2;
  }
  return 0;
}
