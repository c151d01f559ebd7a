// The message catalogs built into the program (generated from po/*.po at build time by
// tools/build/make_catalogs.py): per language the translations sorted by message id.
#pragma once

#include <cstddef>

namespace umbro::texts {

struct CatalogEntry {
  const char* Id;
  const char* Text;
};

// One language: its code ("de"), the texts in UTF-8 and, for the console's Latin-1
// drawing, those with a Latin-1 form in Latin-1.
struct Catalog {
  const char* Code;
  const CatalogEntry* Utf8;
  std::size_t Utf8Count;
  const CatalogEntry* Latin1;
  std::size_t Latin1Count;
};

extern const Catalog BuiltInCatalogs[];
extern const std::size_t BuiltInCatalogCount;

}  // namespace umbro::texts
