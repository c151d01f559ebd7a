// The compiled-in table. Alone in its file: a program that defines Towns() itself (the
// browser's) does not pull this object out of the library, and so carries no copy of it.
#include "places/town_table.h"

#include <iterator>

namespace umbro::places {

const TownTable& Towns() {
  static const TownTable towns{table::TownCount, table::Towns, std::string_view(table::Names, sizeof(table::Names) - 1),
                               table::OtherNames, std::size(table::OtherNames)};
  return towns;
}

}  // namespace umbro::places
