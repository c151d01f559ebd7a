// The eight planet series: each sums its generated description; Pluto's is then turned from
// the ecliptic and equinox of 1950 to those of the date.
#include "series/planets.h"

#include <cmath>

#include "series/jupiter_tables.h"
#include "series/mars_tables.h"
#include "series/mercury_tables.h"
#include "series/neptune_tables.h"
#include "series/planet_series.h"
#include "series/pluto_tables.h"
#include "series/saturn_tables.h"
#include "series/uranus_tables.h"
#include "series/venus_tables.h"

namespace umbro::series {

namespace {

// The ecliptic of date against that of 1950: node on the fixed ecliptic (rad), the rate of
// the inclination (rad per century) and the general precession in longitude (rad per
// century, per century squared); t counts centuries from 1950 (T = -0.5).
constexpr Real FixedEpochT = -0.5L;
constexpr Real EclipticNode = 3.044L;
constexpr Real InclinationRate = 0.000228L;
constexpr Real PrecessionRate = 0.0243764L, PrecessionRate2 = 0.00000539L;

}  // namespace

void MercuryPosition(Real T, Real& L, Real& B, Real& R) {
  planets::PlanetSeriesPosition<planets::MercurySeries>(T, L, B, R);
}

void VenusPosition(Real T, Real& L, Real& B, Real& R) {
  planets::PlanetSeriesPosition<planets::VenusSeries>(T, L, B, R);
}

void MarsPosition(Real T, Real& L, Real& B, Real& R) {
  planets::PlanetSeriesPosition<planets::MarsSeries>(T, L, B, R);
}

void JupiterPosition(Real T, Real& L, Real& B, Real& R) {
  planets::PlanetSeriesPosition<planets::JupiterSeries>(T, L, B, R);
}

void SaturnPosition(Real T, Real& L, Real& B, Real& R) {
  planets::PlanetSeriesPosition<planets::SaturnSeries>(T, L, B, R);
}

void UranusPosition(Real T, Real& L, Real& B, Real& R) {
  planets::PlanetSeriesPosition<planets::UranusSeries>(T, L, B, R);
}

void NeptunePosition(Real T, Real& L, Real& B, Real& R) {
  planets::PlanetSeriesPosition<planets::NeptuneSeries>(T, L, B, R);
}

void PlutoToDate(Real& L, Real& B, Real T) {
  const Real t = T - FixedEpochT;
  const Real i = InclinationRate * t;
  const Real p = (PrecessionRate + PrecessionRate2 * t) * t;
  const math::SinCosPair b = math::SinCos(B), inc = math::SinCos(i);
  const math::SinCosPair fromNode = math::SinCos(EclipticNode - L);
  const Real x = b.cos * fromNode.cos;
  const Real y = inc.cos * b.cos * fromNode.sin - inc.sin * b.sin;
  const Real z = inc.sin * b.cos * fromNode.sin + inc.cos * b.sin;
  B = std::atan(z / std::sqrt((1 - z) * (1 + z)));
  Real turns = Frac((EclipticNode + p - math::Atan2(y, x)) / SeriesTurn);
  if (turns < 0) turns += 1;
  L = math::TwoPi * turns;
}

void PlutoPosition(Real T, Real& L, Real& B, Real& R) {
  planets::PlanetSeriesPosition<planets::PlutoSeries>(T, L, B, R);
  PlutoToDate(L, B, T);
}

}  // namespace umbro::series
