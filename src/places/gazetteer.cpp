/*
 * Turns typed town names into places by comparing folded text, not raw spelling. FoldName is
 * applied to the table's names once and to every query that gets as far as the table, so both
 * sides go through the same rules. The folded names live in one index, built on first use, and
 * rows of the town table tie its lists together. A match is a row number until FromRow makes a
 * Place of it, taking a built-in town's stored values where the row belongs to one.
 */
#include "places/gazetteer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>

#include "places/gazetteer_table.h"
#include "places/town_table.h"

namespace umbro::places {

namespace {

constexpr Real DegreesToRadians = 0.017453292519943295769L;

// The next code point of UTF-8 text at `i` (advancing it); a malformed byte stands for itself.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char first = byte(i);
  // The lead byte's top bits give the length: 110 two bytes, 1110 three, 11110 four. A stray
  // continuation byte counts as one.
  const int length = first < 0x80 ? 1 : (first >> 5) == 6 ? 2 : (first >> 4) == 14 ? 3 : (first >> 3) == 30 ? 4 : 1;
  if (length == 1 || i + length > text.size()) return byte(i++);
  // Keeps the lead byte's payload bits. For "ø" (C3 B8) the mask is 1F, leaving 3, and 3 << 6 | 38
  // gives F8.
  char32_t code = first & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    // A broken sequence gives up only its first byte, so the bytes after it are decoded afresh and
    // the caller's loop still advances.
    if ((byte(i + k) & 0xC0) != 0x80) return byte(i++);
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  i += length;
  return code;
}

const char* FoldOf(char32_t letter) {
  const auto* end = std::end(table::Folds);
  // The binary search needs Folds sorted by ascending Letter; a letter without an entry gives
  // nullptr.
  const auto* found = std::lower_bound(std::begin(table::Folds), end, letter,
                                       [](const table::Fold& f, char32_t l) { return f.Letter < l; });
  return found != end && found->Letter == letter ? found->Ascii : nullptr;
}

// The towns' names and folded names, split out of the table once.
struct Index {
  // Views into the table's own text, which must therefore outlive the index.
  std::vector<std::string_view> Names;
  std::vector<std::string> Folded;
  std::vector<std::string> OtherFolded;  // in the order of the table's other names
  // Entry k belongs to CityTable[k], so the array needs at least as many entries as that table.
  std::array<int, 4> BuiltInRows{};      // the gazetteer's row of each built-in town, or -1
};

std::optional<int> LargestRow(const Index& index, const std::string& key, std::string_view country);

const Index& TheIndex() {
  // Built once, on the first call. The lambda hands its unfinished index to LargestRow, because
  // calling TheIndex() from here would re-enter the initialization.
  static const Index index = [] {
    Index made;
    const TownTable& towns = Towns();
    const std::string_view names = towns.Names;
    made.Names.reserve(static_cast<std::size_t>(towns.TownCount));
    for (std::size_t start = 0; start < names.size();) {
      const std::size_t end = names.find('\n', start);
      made.Names.push_back(names.substr(start, end - start));
      // Relies on a '\n' after every name, the last included: "A\nB\n" moves start through 0, 2
      // and 4, then stops.
      start = end + 1;
    }
    for (std::string_view name : made.Names) made.Folded.push_back(FoldName(name));
    for (std::size_t k = 0; k < towns.OtherCount; ++k) made.OtherFolded.push_back(FoldName(towns.OtherNames[k].Name));
    // Must follow both folding loops, since LargestRow searches the lists they fill.
    for (std::size_t k = 0; k < shadow::CityTable.size(); ++k) {
      made.BuiltInRows[k] = LargestRow(made, FoldName(shadow::CityTable[k].Name), {}).value_or(-1);
    }
    return made;
  }();
  return index;
}

std::string_view CountryOf(int row) {
  // The codes stand side by side without separators: country 3 is characters 6 and 7.
  return std::string_view(table::Countries + 2 * Towns().Towns[row].Country, 2);
}

// The most populous row answering to the folded name (its own or another), of the country
// when one is given; the first of equals.
std::optional<int> LargestRow(const Index& index, const std::string& key, std::string_view country) {
  const TownTable& towns = Towns();
  int best = -1;
  const auto consider = [&](int row) {
    if (!country.empty() && CountryOf(row) != country) return;
    // The tie is settled by row number because other names need not come in row order. A row
    // considered twice changes nothing.
    if (best < 0 || towns.Towns[row].Population > towns.Towns[best].Population ||
        (towns.Towns[row].Population == towns.Towns[best].Population && row < best)) {
      best = row;
    }
  };
  for (int row = 0; row < towns.TownCount; ++row) {
    if (index.Folded[row] == key) consider(row);
  }
  for (std::size_t k = 0; k < index.OtherFolded.size(); ++k) {
    if (index.OtherFolded[k] == key) consider(towns.OtherNames[k].Row);
  }
  if (best < 0) return std::nullopt;
  return best;
}

// Leaves Country empty, Population 0 and Row -1; FromRow fills them in when the town was reached
// through the table.
Place FromBuiltIn(const shadow::City& city) {
  Place place;
  place.Name = city.Name;
  place.Location = city.Place;
  place.Latitude = city.Place.Lat / DegreesToRadians;
  place.Longitude = city.Place.Lon / DegreesToRadians;
  place.Zone = city.TimeZone;
  place.BuiltIn = &city;
  return place;
}

Place FromRow(const Index& index, int row) {
  for (std::size_t k = 0; k < shadow::CityTable.size(); ++k) {
    if (index.BuiltInRows[k] == row) {
      Place place = FromBuiltIn(shadow::CityTable[k]);
      place.Country = CountryOf(row);
      place.Population = Towns().Towns[row].Population;
      place.Row = row;
      return place;
    }
  }
  const table::Town& town = Towns().Towns[row];
  Place place;
  place.Name = index.Names[row];
  place.Country = CountryOf(row);
  // Coordinates are stored as whole hundred-thousandths of a degree: 4820849 becomes 48.20849.
  place.Latitude = town.LatitudeE5 / 100000.0L;
  place.Longitude = town.LongitudeE5 / 100000.0L;
  place.Location = TPolar{1, place.Longitude * DegreesToRadians, place.Latitude * DegreesToRadians};
  place.Population = town.Population;
  place.Zone = table::Zones[town.Zone];
  place.Row = row;
  return place;
}

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string FoldName(std::string_view name) {
  std::string folded;
  // With the final trim, "  Saint--Denis " becomes "saint denis".
  bool blank = true;  // drops blanks at the start and runs of them
  for (std::size_t i = 0; i < name.size();) {
    const std::size_t start = i;
    const char32_t letter = NextCodePoint(name, i);
    std::string_view piece;
    char ascii = 0;
    if (letter < 0x80) {
      ascii = static_cast<char>(letter);
      if (ascii >= 'A' && ascii <= 'Z') ascii = static_cast<char>(ascii - 'A' + 'a');
      if (ascii == '-' || ascii == '\t') ascii = ' ';
      piece = std::string_view(&ascii, 1);
    } else if (const char* fold = FoldOf(letter)) {
      piece = fold;
    } else {
      // A letter without a fold keeps its original bytes, so its case is not changed either.
      piece = name.substr(start, i - start);
    }
    for (char c : piece) {
      if (c == ' ' && blank) continue;
      folded += c;
      blank = c == ' ';
    }
  }
  // One pop is enough, as runs of blanks are already reduced to one.
  if (!folded.empty() && folded.back() == ' ') folded.pop_back();
  return folded;
}

std::optional<Place> FindPlace(std::string_view query) {
  for (const shadow::City& city : shadow::CityTable) {
    // Compares the raw query, so an exact hit never needs the index.
    if (query == city.Name) return FromBuiltIn(city);
  }
  const Index& index = TheIndex();
  std::string key = FoldName(query);
  std::string country;
  // "Paris, US": a name and a country's two-letter code.
  if (const std::size_t comma = query.rfind(','); comma != std::string_view::npos) {
    const std::string_view code = Trimmed(query.substr(comma + 1));
    // Anything but two letters after the last comma leaves the whole query as the key. "Paris, us"
    // gives country "US" and key "paris".
    if (code.size() == 2 && std::isalpha(static_cast<unsigned char>(code[0])) &&
        std::isalpha(static_cast<unsigned char>(code[1]))) {
      country = {static_cast<char>(std::toupper(static_cast<unsigned char>(code[0]))),
                 static_cast<char>(std::toupper(static_cast<unsigned char>(code[1])))};
      key = FoldName(query.substr(0, comma));
    }
  }
  // Reached by blank input and by a bare ", US".
  if (key.empty()) return std::nullopt;
  const std::optional<int> row = LargestRow(index, key, country);
  if (!row) return std::nullopt;
  return FromRow(index, *row);
}

void Prepare() { TheIndex(); }

std::string NameIn(const Place& place, std::string_view language) {
  if (place.Row < 0) return place.Name;
  const TownTable& towns = Towns();
  for (std::size_t k = 0; k < towns.OtherCount; ++k) {
    const table::OtherName& other = towns.OtherNames[k];
    if (other.Row == place.Row && language == other.Language) return other.Name;
  }
  return std::string(TheIndex().Names[place.Row]);
}

std::vector<Place> Suggestions(std::string_view prefix, std::size_t most) {
  const Index& index = TheIndex();
  const TownTable& towns = Towns();
  const std::string key = FoldName(prefix);
  std::vector<int> rows;
  if (key.empty() || most == 0) return {};
  // A folded name shorter than the key compares unequal, so it needs no length check.
  const auto begins = [&](const std::string& folded) { return folded.compare(0, key.size(), key) == 0; };
  for (int row = 0; row < towns.TownCount; ++row) {
    if (begins(index.Folded[row])) rows.push_back(row);
  }
  for (std::size_t k = 0; k < index.OtherFolded.size(); ++k) {
    if (begins(index.OtherFolded[k])) rows.push_back(towns.OtherNames[k].Row);
  }
  // A town can match by its own name and by others. Sorting brings its repeats together for
  // unique: 7, 9, 7 becomes 7, 9.
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  const std::size_t count = std::min(most, rows.size());
  // Orders only the first count rows, the ones returned; equal populations go by row, which keeps
  // the result definite.
  std::partial_sort(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(count), rows.end(), [&towns](int a, int b) {
    return towns.Towns[a].Population != towns.Towns[b].Population
               ? towns.Towns[a].Population > towns.Towns[b].Population
               : a < b;
  });
  std::vector<Place> places;
  for (std::size_t k = 0; k < count; ++k) places.push_back(FromRow(index, rows[k]));
  return places;
}

}  // namespace umbro::places
