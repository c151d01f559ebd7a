#include <cstring>

#include "places/town_table.h"

namespace umbro::places {

namespace {

// The rows go as they are stored: the packer and the page's program are built by the same
// compiler for the same machine, and this size pins their layout.
static_assert(sizeof(table::Town) == 16, "the packed rows assume 16-byte towns");

void PutCount(std::string& out, std::uint32_t n) {
  for (int k = 0; k < 4; ++k) out += static_cast<char>((n >> (8 * k)) & 0xFF);
}

std::uint32_t CountAt(std::string_view bytes, std::size_t at) {
  std::uint32_t n = 0;
  for (int k = 3; k >= 0; --k) n = (n << 8) | static_cast<unsigned char>(bytes[at + k]);
  return n;
}

}  // namespace

std::string PackTowns(const TownTable& towns, std::string_view firstLine) {
  // The first line padded with blanks so that the rows, after the counts, start on a
  // 4-byte boundary of the packed bytes (the page's copy sits in memory from malloc,
  // aligned at least so).
  std::string out(firstLine);
  while ((out.size() + 1 + 12) % 4 != 0) out += ' ';
  out += '\n';
  PutCount(out, static_cast<std::uint32_t>(towns.TownCount));
  PutCount(out, static_cast<std::uint32_t>(towns.Names.size()));
  PutCount(out, static_cast<std::uint32_t>(towns.OtherCount));
  out.append(reinterpret_cast<const char*>(towns.Towns), sizeof(table::Town) * static_cast<std::size_t>(towns.TownCount));
  out.append(towns.Names);
  for (std::size_t k = 0; k < towns.OtherCount; ++k) {
    const table::OtherName& other = towns.OtherNames[k];
    out += static_cast<char>(other.Row & 0xFF);
    out += static_cast<char>(other.Row >> 8);
    out.append(other.Language).append(1, '\0').append(other.Name).append(1, '\0');
  }
  return out;
}

bool UnpackTowns(std::string_view bytes, TownTable& towns, std::vector<table::OtherName>& otherNames) {
  std::size_t at = bytes.find('\n');
  if (at == std::string_view::npos || ++at + 12 > bytes.size()) return false;
  const std::uint32_t count = CountAt(bytes, at), nameBytes = CountAt(bytes, at + 4), others = CountAt(bytes, at + 8);
  at += 12;
  if (count > bytes.size() / sizeof(table::Town) || at + sizeof(table::Town) * count + nameBytes > bytes.size() ||
      reinterpret_cast<std::uintptr_t>(bytes.data() + at) % alignof(table::Town) != 0) {
    return false;
  }
  towns.TownCount = static_cast<int>(count);
  towns.Towns = reinterpret_cast<const table::Town*>(bytes.data() + at);
  at += sizeof(table::Town) * count;
  towns.Names = bytes.substr(at, nameBytes);
  at += nameBytes;
  otherNames.clear();
  for (std::uint32_t k = 0; k < others; ++k) {
    if (at + 2 > bytes.size()) return false;
    table::OtherName other{};
    other.Row = static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
    at += 2;
    const std::size_t languageEnd = bytes.find('\0', at);
    if (languageEnd == std::string_view::npos) return false;
    const std::size_t nameEnd = bytes.find('\0', languageEnd + 1);
    if (nameEnd == std::string_view::npos || other.Row >= count) return false;
    other.Language = bytes.data() + at;
    other.Name = bytes.data() + languageEnd + 1;
    otherNames.push_back(other);
    at = nameEnd + 1;
  }
  towns.OtherNames = otherNames.data();
  towns.OtherCount = otherNames.size();
  return at == bytes.size();
}

}  // namespace umbro::places
