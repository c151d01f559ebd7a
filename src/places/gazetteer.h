// Any town of the world by its name: the towns of GeoNames with at least 15 000 people and
// the capitals (src/places/gazetteer_table.h), with each one's IANA zone; the four built-in
// towns answer with their own coordinates.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "math/vectors.h"
#include "shadow/places.h"

namespace umbro::places {

using math::Real;
using math::TPolar;

struct Place {
  std::string Name;     // the gazetteer's name ("Tromsø"), or the built-in town's ("Wien")
  std::string Country;  // ISO 3166 alpha-2 ("NO")
  Real Latitude = 0;    // degrees, north positive
  Real Longitude = 0;   // degrees, east positive
  TPolar Location{};    // R 1, east longitude and latitude in radians: the built-in town's
                        // stored values, else the degrees times pi/180
  long Population = 0;
  std::string Zone;     // IANA time zone ("Europe/Oslo")
  const shadow::City* BuiltIn = nullptr;  // the built-in town this place is, or nullptr
  int Row = -1;         // the gazetteer's row, -1 for none
};

// The name folded for matching: lower case, accents and marks dropped (ø o, ß ss, æ ae),
// hyphens as blanks, runs of blanks as one, no blanks at the ends.
std::string FoldName(std::string_view name);

// The place a typed name means, or nothing: first a built-in town by its exact name; else
// the largest town whose name, or one of its other names (Wien, Vienne, München), matches
// the folded query; "Paris, US" takes only the towns of that country (ISO alpha-2). A town
// that is one of the built-in ones (the gazetteer's Wien: the largest town answering to
// "Wien") answers with the built-in coordinates and zone.
std::optional<Place> FindPlace(std::string_view query);

// The town's name in a language ("de", "en", "es", "fr"), else its gazetteer name.
std::string NameIn(const Place& place, std::string_view language);

// The table read and its names folded now rather than on the first lookup (the browser
// does so once its first question is shown).
void Prepare();

// Up to `most` places whose folded name begins with the folded prefix, the largest first:
// the suggestions while a name is typed.
std::vector<Place> Suggestions(std::string_view prefix, std::size_t most);

}  // namespace umbro::places
