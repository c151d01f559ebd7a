// Where the observer stands.
#pragma once

#include "math/vectors.h"

namespace umbro::astro {

using math::Real;
using math::TPolar;

// An observer on the Earth: geodetic latitude (north) and longitude (east) in radians, and
// the height above sea level in metres.
struct Observer {
  Real Latitude = 0;
  Real Longitude = 0;
  Real HeightM = 0;
  // The place as the driver's routines take it: R 1, Lon east, Lat north.
  TPolar Place() const { return TPolar{1, Longitude, Latitude}; }
};
// The observer at a place (R 1, Lon east, Lat north, radians) and a height in metres.
inline Observer ObserverAt(const TPolar& place, Real heightM) { return Observer{place.Lat, place.Lon, heightM}; }

}  // namespace umbro::astro
