// The planet series: accuracy against JPL DE431 (tests/data, made by tools/data/reference), the
// values at J2000 the seed tables give, the term machinery (Poisson rows, Saturn's single
// term for Mercury), Pluto's turn to the equinox of date and the driver's use of the series.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "astro/calendar.h"
#include "astro/ephemeris.h"
#include "astro/transform.h"
#include "series/mercury_tables.h"
#include "series/planets.h"
#include "series/planet_series.h"
#include "series/uranus_tables.h"
#include "reference_rows.h"

namespace umbro::series {
namespace {

using math::DegToRad;
using math::Pi;
using math::TwoPi;
constexpr Real RadToArcsec = 180 * 3600 / Pi;
constexpr Real MicroAU = 1e-6L;

using SeriesFn = void (*)(Real, Real&, Real&, Real&);

// Reference rows "T L B R" (T in centuries, L and B in radians of the mean ecliptic and
// equinox of date, R in AU).
using Epoch = reference::Row;
using reference::ReadRows;

Real AngleDiff(Real a, Real b) { return std::remainder(a - b, TwoPi); }

struct Errors {
  Real rmsL = 0, maxL = 0, rmsB = 0, maxB = 0, rmsR = 0, maxR = 0;  // arcsec, arcsec, 1e-6 AU
  int count = 0;
};

void Add(Errors& e, Real dL, Real dB, Real dR) {
  e.rmsL += dL * dL;
  e.rmsB += dB * dB;
  e.rmsR += dR * dR;
  e.maxL = std::max(e.maxL, std::fabs(dL));
  e.maxB = std::max(e.maxB, std::fabs(dB));
  e.maxR = std::max(e.maxR, std::fabs(dR));
  ++e.count;
}

void Finish(Errors& e) {
  e.rmsL = std::sqrt(e.rmsL / e.count);
  e.rmsB = std::sqrt(e.rmsB / e.count);
  e.rmsR = std::sqrt(e.rmsR / e.count);
}

// Heliocentric errors of a series over the reference epochs with |T| <= span. The
// longitude error is measured on the sky (times cos B).
Errors HelioErrors(SeriesFn series, const std::vector<Epoch>& ref, Real span) {
  Errors e;
  for (const Epoch& r : ref) {
    if (std::fabs(r.T) > span) continue;
    Real L, B, R;
    series(r.T, L, B, R);
    Add(e, AngleDiff(L, r.L) * std::cos(r.B) * RadToArcsec, (B - r.B) * RadToArcsec,
        (R - r.R) / MicroAU);
  }
  Finish(e);
  return e;
}

void Print(const char* what, const char* name, Real span, const Errors& e) {
  std::printf("%s %-8s |T|<=%.0f: L rms %.3f\" max %.3f\"  B rms %.3f\" max %.3f\"  "
              "R rms %.2f max %.2f (1e-6 AU)\n",
              what, name, static_cast<double>(span), static_cast<double>(e.rmsL),
              static_cast<double>(e.maxL), static_cast<double>(e.rmsB),
              static_cast<double>(e.maxB), static_cast<double>(e.rmsR),
              static_cast<double>(e.maxR));
}

struct Planet {
  const char* name;
  SeriesFn series;
  astro::Body body;
};

const Planet Planets[] = {
    {"mercury", MercuryPosition, astro::Mercury}, {"venus", VenusPosition, astro::Venus},
    {"mars", MarsPosition, astro::Mars},          {"jupiter", JupiterPosition, astro::Jupiter},
    {"saturn", SaturnPosition, astro::Saturn},    {"uranus", UranusPosition, astro::Uranus},
    {"neptune", NeptunePosition, astro::Neptune}, {"pluto", PlutoPosition, astro::Pluto},
};

// Geocentric errors through the driver: the reference (of date) is carried to J2000 with
// the program's own precession and compared with the driver's EclPolar. Every stride-th
// epoch with |T| <= span is used, at the reference's own TT.
Errors GeoErrors(astro::Body body, const std::vector<Epoch>& ref, Real span, int stride) {
  Errors e;
  const math::TPolar place{1, 16.4L * DegToRad, 48.2L * DegToRad};
  for (std::size_t i = 0; i < ref.size(); i += stride) {
    const Epoch& r = ref[i];
    if (std::fabs(r.T) > span) continue;
    const astro::TInstant when =
        astro::InstantFromTT(astro::J2000 + astro::DaysPerCentury * r.T);
    const astro::TopoResult got = astro::TopoEphemeris(when, place, body, 100);
    Real x, y, z, R, L, B;
    astro::PolarToCart(r.R, r.L, r.B, x, y, z);
    astro::ApplyMatrix(astro::PrecessionMatrix(got.T, 0), x, y, z);
    astro::CartToPolar(x, y, z, R, L, B);
    Add(e, AngleDiff(got.EclPolar.Lon, L) * std::cos(B) * RadToArcsec,
        (got.EclPolar.Lat - B) * RadToArcsec, (got.EclPolar.R - R) / MicroAU);
  }
  Finish(e);
  return e;
}

// Tolerances: the errors measured when the tables were fitted (tools/data/fit_planets), with
// 15 % to spare; they guard the tables and the summation against regressions. Over
// 1900-2100 (|T| <= 1) and 1700-2300 (|T| <= 3). Arcseconds and 1e-6 AU.
struct Accuracy {
  const char* name;
  SeriesFn series;
  Real span;
  Real rmsL, maxL, rmsB, maxB, rmsR, maxR;
} const AccuracyCases[] = {
    {"mercury", MercuryPosition, 1, 1.1L, 3, 0.88L, 1.8L, 1.1L, 2.6L},
    {"mercury", MercuryPosition, 3, 1.2L, 3.4L, 0.87L, 1.8L, 1.1L, 3},
    {"venus", VenusPosition, 1, 0.6L, 1.5L, 0.47L, 1.2L, 2.2L, 5.4L},
    {"venus", VenusPosition, 3, 0.61L, 1.7L, 0.54L, 2.1L, 2.2L, 5.4L},
    {"mars", MarsPosition, 1, 0.74L, 1.9L, 0.24L, 0.65L, 4.7L, 9.8L},
    {"mars", MarsPosition, 3, 0.84L, 4.5L, 0.28L, 1.3L, 4.8L, 13},
    {"jupiter", JupiterPosition, 1, 1.1L, 3.5L, 0.25L, 0.64L, 17, 52},
    {"jupiter", JupiterPosition, 3, 1.2L, 5.2L, 0.31L, 1.7L, 17, 62},
    {"saturn", SaturnPosition, 1, 0.46L, 1.4L, 0.23L, 0.68L, 13, 50},
    {"saturn", SaturnPosition, 3, 0.51L, 2.2L, 0.25L, 1.2L, 14, 87},
    {"uranus", UranusPosition, 1, 0.22L, 0.62L, 0.17L, 0.51L, 21, 63},
    {"uranus", UranusPosition, 3, 1.5L, 13, 0.21L, 1.3L, 78, 650},
    {"neptune", NeptunePosition, 1, 0.21L, 0.55L, 0.12L, 0.3L, 85, 160},
    {"neptune", NeptunePosition, 3, 0.22L, 0.82L, 0.12L, 0.39L, 86, 170},
    {"pluto", PlutoPosition, 1, 6, 16, 0.91L, 2.1L, 390, 900},
};

TEST(PlanetSeries, AccuracyAgainstDE431) {
  for (const Accuracy& c : AccuracyCases) {
    const auto ref = ReadRows(std::string(c.name) + "_helio.txt");
    ASSERT_GT(ref.size(), 3000u) << c.name;
    const Errors e = HelioErrors(c.series, ref, c.span);
    Print("helio", c.name, c.span, e);
    SCOPED_TRACE(std::string(c.name) + " |T| <= " + std::to_string(static_cast<int>(c.span)));
    EXPECT_LE(e.rmsL, c.rmsL);
    EXPECT_LE(e.maxL, c.maxL);
    EXPECT_LE(e.rmsB, c.rmsB);
    EXPECT_LE(e.maxB, c.maxB);
    EXPECT_LE(e.rmsR, c.rmsR);
    EXPECT_LE(e.maxR, c.maxR);
  }
}

// Values at J2000 given for the seed tables. Those tables are themselves off DE431 at
// T = 0 (measured: Mercury +0.25" in L, +0.94" in B; Venus +0.36"; Mars -1.02", -3.7e-6 AU;
// Jupiter +0.72", +16e-6 AU; Saturn -2.65", -14e-6 AU; Uranus -5.90", +40e-6 AU; Neptune
// +14.9", -1.1", -301e-6 AU; Pluto -2.61", +266e-6 AU), and ours are off DE431 by at most our
// largest error over 1900-2100; the tolerance is the sum of the two (rounded up), plus 1"
// where the seed value of L carries only five decimals.
struct AtJ2000 {
  SeriesFn series;
  const char* name;
  Real L, B, R;          // seed values: radians, radians, AU
  Real tolL, tolB, tolR;  // arcseconds, arcseconds, 1e-6 AU
} const J2000Cases[] = {
    {MercuryPosition, "mercury", 4.42935L, -0.052752L, 0.466472L, 3.9L, 1.8L, 2.1L},
    {VenusPosition, "venus", 3.18702L, 0.056978L, 0.720212L, 2.4L, 0.9L, 1.5L},
    {MarsPosition, "mars", 6.27354L, -0.024776L, 1.391204L, 3.5L, 0.4L, 7.2L},
    {JupiterPosition, "jupiter", 0.633464L, -0.020502L, 4.965397L, 3.3L, 0.6L, 65},
    {SaturnPosition, "saturn", 0.797991L, -0.040199L, 9.183834L, 3.7L, 0.5L, 55},
    {UranusPosition, "uranus", 5.522518L, -0.011952L, 19.924066L, 6.6L, 0.4L, 81},
    {NeptunePosition, "neptune", 5.304631L, 0.004219L, 30.120278L, 15.4L, 1.4L, 337},
    {PlutoPosition, "pluto", 4.372844L, 0.194803L, 30.223514L, 4.2L, 0.4L, 458},
};

TEST(PlanetSeries, ValuesAtJ2000) {
  for (const AtJ2000& c : J2000Cases) {
    Real L, B, R;
    c.series(0, L, B, R);
    std::printf("T=0 %-8s L %.6f (seed %+.2f\")  B %.6f (%+.2f\")  R %.6f (%+.1f e-6 AU)\n",
                c.name, static_cast<double>(L), static_cast<double>(AngleDiff(L, c.L) * RadToArcsec),
                static_cast<double>(B), static_cast<double>((B - c.B) * RadToArcsec),
                static_cast<double>(R), static_cast<double>((R - c.R) / MicroAU));
    SCOPED_TRACE(c.name);
    // Six decimals in radians round by up to 0.1"; that rounding is part of the slack.
    EXPECT_NEAR(AngleDiff(L, c.L) * RadToArcsec, 0, c.tolL + 0.2L);
    EXPECT_NEAR((B - c.B) * RadToArcsec, 0, c.tolB + 0.2L);
    EXPECT_NEAR((R - c.R) / MicroAU, 0, c.tolR + 1);
  }
}

// A chain of rows with the same argument: the base row and its Poisson rows in T, T^2, T^3
// (Uranus's terms in its own anomaly, the first four rows of UranusPertNeptune).
TEST(TermMachinery, PoissonRowsScaleByPowersOfT) {
  const auto& rows = planets::UranusPertNeptuneRows;
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(rows[i].K1, 1);
    EXPECT_EQ(rows[i].K2, 0);
    EXPECT_EQ(rows[i].TPow, i);
  }
  const Real m = 1.234L;  // an own anomaly
  auto sumChain = [&](Real T, int count) {
    SeriesFrame<-2, 7, -8, 0> f(T);
    FillOwn(f, m, 7, 2);
    SetPertZero(f);
    FillPertDown(f, 0.5L, -8);
    for (int i = 0; i < count; ++i) Term(f, rows[i]);
    return f;
  };
  // At T = 0 only the base row counts (summed in double: 1e-16 of the 30000 units).
  const auto at0 = sumChain(0, 4);
  EXPECT_NEAR(at0.SumLon, rows[0].LonCos * std::cos(m) + rows[0].LonSin * std::sin(m), 1e-10L);
  EXPECT_NEAR(at0.SumRad, rows[0].RadCos * std::cos(m) + rows[0].RadSin * std::sin(m), 1e-10L);
  // At T = 1 every row adds its full coefficients.
  const auto at1 = sumChain(1, 4);
  Real lonCos = 0, lonSin = 0, latCos = 0, latSin = 0;
  for (int i = 0; i < 4; ++i) {
    lonCos += rows[i].LonCos;
    lonSin += rows[i].LonSin;
    latCos += rows[i].LatCos;
    latSin += rows[i].LatSin;
  }
  EXPECT_NEAR(at1.SumLon, lonCos * std::cos(m) + lonSin * std::sin(m), 1e-9L);
  EXPECT_NEAR(at1.SumLat, latCos * std::cos(m) + latSin * std::sin(m), 1e-9L);
  // The T^3 row: -0.5 sin M7 T^3 arcseconds in longitude, 2.4 cos M7 T^3 in radius.
  const Real T = 2;
  const auto with3 = sumChain(T, 4), without3 = sumChain(T, 3);
  EXPECT_NEAR(with3.SumLon - without3.SumLon, -0.5L * std::sin(m) * T * T * T, 1e-9L);
  EXPECT_NEAR(with3.SumRad - without3.SumRad, 2.4L * std::cos(m) * T * T * T, 1e-9L);
}

// Saturn perturbs Mercury through a single row in M1 - 2 M6.
TEST(TermMachinery, MercuryPertSaturnSingleRow) {
  const auto& rows = planets::MercuryPertSaturnRows;
  ASSERT_EQ(std::size(rows), 1u);
  const TermRow& r = rows[0];
  EXPECT_EQ(r.K1, 1);
  EXPECT_EQ(r.K2, -2);
  EXPECT_EQ(r.TPow, 0);
  EXPECT_EQ(r.LonCos, -0.19L);
  EXPECT_EQ(r.LonSin, 0.33L);
  for (Real coefficient : {r.RadCos, r.RadSin, r.LatCos, r.LatSin}) EXPECT_EQ(coefficient, 0);
  const Real m1 = 0.7L, m6 = 2.1L;
  SeriesFrame<-1, 9, -5, 0> f(0.3L);
  FillOwn(f, m1, 9, 1);
  f.CPert(-2) = std::cos(2 * m6);
  f.SPert(-2) = -std::sin(2 * m6);
  SumRows<TableRows<planets::MercuryPertSaturnRows>>(f);
  EXPECT_NEAR(f.SumLon, -0.19L * std::cos(m1 - 2 * m6) + 0.33L * std::sin(m1 - 2 * m6), 1e-15L);
}

TEST(PlutoToDate, IdentityAt1950AndPrecessionAtJ2000) {
  for (Real L : {0.1L, 2.0L, 3.044L, 4.372L, 6.2L}) {
    for (Real B : {-0.3L, 0.0L, 0.19L}) {
      Real l = L, b = B;
      PlutoToDate(l, b, -0.5L);
      EXPECT_NEAR(AngleDiff(l, L), 0, 1e-9L);
      EXPECT_NEAR(b, B, 1e-15L);
      EXPECT_GE(l, 0);
      EXPECT_LT(l, TwoPi);
    }
  }
  // Pluto near J2000: about +0.699 degrees in L and -23" in B.
  Real l = 4.372844L - 0.699L * DegToRad, b = 0.194803L;
  PlutoToDate(l, b, 0);
  EXPECT_NEAR(AngleDiff(l, 4.372844L) / DegToRad, 0, 0.001L);
  EXPECT_NEAR((b - 0.194803L) * RadToArcsec, -23, 1.5L);
}

// At X = 0 (90 degrees from the node) the two-argument arc tangent still gives a sound L.
TEST(PlutoToDate, QuarterTurnFromTheNode) {
  Real l = 3.044L - Pi / 2, b = 0;
  PlutoToDate(l, b, 1.5L);
  EXPECT_TRUE(std::isfinite(l));
  EXPECT_TRUE(std::isfinite(b));
  EXPECT_NEAR(AngleDiff(l, 3.044L - Pi / 2), (0.0243764L + 0.00000539L * 2) * 2, 1e-4L);
}

// Before 2000 the truncating fraction gives negative longitudes; the driver brings them
// into [0, 2 pi). Jupiter at T = -0.5 (1950 January 1, 0 h TT): raw about -0.84693 rad, the
// same direction as 311.475 degrees (the seed's values; ours differ by our error at T = -0.5).
TEST(Driver, NegativeLongitudesAreNormalised) {
  Real L, B, R;
  JupiterPosition(-0.5L, L, B, R);
  EXPECT_LT(L, 0);
  EXPECT_NEAR(L, -0.84693L, 2e-5L);
  EXPECT_NEAR((L + TwoPi) / DegToRad, 311.475L, 1e-3L);
  const astro::TopoResult r = astro::TopoEphemeris(
      astro::InstantFromTT(astro::J2000 - astro::DaysPerCentury / 2), {1, 0, 0.9L}, astro::Jupiter, 100);
  EXPECT_NEAR(r.T, -0.5L, 1e-12L);
  EXPECT_EQ(r.SeriesLon, L);
  EXPECT_GE(r.EclPolar.Lon, 0);
  EXPECT_LT(r.EclPolar.Lon, TwoPi);
}

// Geocentric J2000 positions through the driver against DE431. The errors combine the
// planet's and the Sun's series errors, magnified by r / distance from the Earth; the
// tolerances are the measured figures with about 20 % to spare (arcseconds, 1e-6 AU).
struct Geo {
  astro::Body body;
  const char* name;
  Real rmsL, rmsB, rmsR;
} const GeoCases[] = {
    {astro::Mercury, "mercury", 1.5L, 0.43L, 2.4L},
    {astro::Venus, "venus", 1.8L, 0.58L, 4.2L},
    {astro::Mars, "mars", 1.4L, 0.32L, 7.2L},
    {astro::Jupiter, "jupiter", 1.1L, 0.27L, 18},
    {astro::Saturn, "saturn", 0.47L, 0.24L, 15},
    {astro::Uranus, "uranus", 0.23L, 0.18L, 23},
    {astro::Neptune, "neptune", 0.22L, 0.12L, 88},
    {astro::Pluto, "pluto", 6.2L, 0.94L, 400},
};

TEST(Driver, GeocentricAgainstDE431) {
  for (const Geo& c : GeoCases) {
    const auto ref = ReadRows(std::string(c.name) + "_geo.txt");
    ASSERT_GT(ref.size(), 3000u) << c.name;
    const Errors e = GeoErrors(c.body, ref, 1, 5);
    Print("geo  ", c.name, 1, e);
    SCOPED_TRACE(c.name);
    EXPECT_LE(e.rmsL, c.rmsL);
    EXPECT_LE(e.rmsB, c.rmsB);
    EXPECT_LE(e.rmsR, c.rmsR);
  }
}

}  // namespace
}  // namespace umbro::series
