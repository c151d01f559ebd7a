/*
 * Turns the place in a program's answers into a location in radians, and a location back into text
 * in degrees. A city found in the table sets the location, and custom coordinates then override
 * it. The range checks stand apart and ResolvePlace does not call them.
 */
#include "app/places.h"

#include "console/number_text.h"

namespace umbro::app {

namespace {
constexpr long double LatitudeFormat = 2.1L;   // two places and one decimal
constexpr long double LongitudeFormat = 3.1L;  // three places and one decimal

std::string WithoutLeadingBlanks(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first);
}
std::string WholeNumber(Real value) { return console::FormatReal(value, 0); }

// Returns an empty string for an accepted value. The test states what is accepted, so a NaN is
// refused.
std::string RangeRefusal(const char* what, Real degrees, Real least, Real most) {
  if (degrees >= least && degrees <= most) return {};
  return std::string(what) + " from " + WholeNumber(least) + " to " + WholeNumber(most);
}
}  // namespace

std::string LatitudeRefusal(Real degrees) { return RangeRefusal("a latitude", degrees, LeastLatitude, MostLatitude); }

std::string LongitudeRefusal(Real degrees) {
  return RangeRefusal("a longitude", degrees, LeastLongitude, MostLongitude);
}

const City* FindCity(const std::string& name) {
  for (const City& city : CityTable) {
    if (name == city.Name) return &city;
  }
  return nullptr;
}

// An unknown city name leaves Location as it was. A custom place returns early, which keeps the
// coordinate texts as they are.
void ResolvePlace(Program& p) {
  Answers& a = p.answers;
  if (const City* city = FindCity(a.CityName)) p.Location = city->Place;
  if (a.CustomPlace) {
    p.Location = TPolar{1, a.Longitude * math::DegToRad, a.Latitude * math::DegToRad};
    return;
  }
  a.LatitudeText =
      WithoutLeadingBlanks(console::FormatReal(p.Location.Lat * math::RadToDeg, LatitudeFormat));
  a.LongitudeText =
      WithoutLeadingBlanks(console::FormatReal(p.Location.Lon * math::RadToDeg, LongitudeFormat));
}

}  // namespace umbro::app
