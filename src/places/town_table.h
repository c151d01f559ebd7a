// The gazetteer's large parts (the towns, their names, their other names) as the lookup reads
// them: on the desktop straight from the generated table compiled in; in the browser from
// the same table packed into the page beside the program and unpacked on first use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "places/gazetteer_table.h"

namespace umbro::places {

struct TownTable {
  int TownCount = 0;
  const table::Town* Towns = nullptr;         // TownCount rows
  std::string_view Names;                     // TownCount names, each ended by '\n'
  const table::OtherName* OtherNames = nullptr;
  std::size_t OtherCount = 0;
};

// The table the lookup uses. The places library's own definition (town_table_compiled.cpp)
// gives the compiled-in table; a program that links a definition of its own (the browser's,
// which unpacks the page's copy) replaces it.
const TownTable& Towns();

// The compiled-in table's parts as bytes (the browser build's packer writes them into the
// page): a first line naming what made it, then the counts (three little-endian 32-bit
// numbers: towns, name bytes, other names), the rows as stored, the names, and each other
// name as its row (16 bits), language and name, each text ended by a zero byte.
std::string PackTowns(const TownTable& towns, std::string_view firstLine);

// A packed table read back (its parts point into `bytes`, which must outlive it, with other
// names kept in `otherNames`); false when the bytes are not such a table.
bool UnpackTowns(std::string_view bytes, TownTable& towns, std::vector<table::OtherName>& otherNames);

}  // namespace umbro::places
