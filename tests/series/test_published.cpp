// The compiled tables against the series' published rows and bound structure
// (tests/data/published_series.txt, typed from the published tables): every published row
// digit for digit and in its place, every block's row count, index ranges, Poisson rows,
// perturbing anomaly and lowest filled index, each planet's anomalies and frame, and no
// argument twice in a block unless both rows are published.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "series/jupiter_tables.h"
#include "series/mars_tables.h"
#include "series/mercury_tables.h"
#include "series/moon_fixed_tables.h"
#include "series/moon_tables.h"
#include "series/neptune_tables.h"
#include "series/pluto_tables.h"
#include "series/saturn_tables.h"
#include "series/sun_tables.h"
#include "series/uranus_tables.h"
#include "series/venus_tables.h"

namespace umbro::series {
namespace {

using planets::PlanetSeries;
using planets::SeriesBlock;

// The published file as lines of words, by their first word.
std::map<std::string, std::vector<std::vector<std::string>>> ReadPublished() {
  // If the file can't be opened, the loop ends at once and the map stays empty. The tests then
  // fail in published.at(...), which throws for a missing key, instead of passing over zero lines.
  std::ifstream in(std::string(UMBRO_TEST_DATA) + "/published_series.txt");
  std::map<std::string, std::vector<std::vector<std::string>>> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    // The first word becomes the key and is dropped, so the tests count their words from the
    // second: "block NAME 12 ..." is filed under "block" with w[0] = NAME and w[1] = 12. Lines of
    // one key keep their order in the file, which the comparisons of the anomalies and the Moon's
    // latitude rows rely on.
    lines[w[0]].push_back(std::vector<std::string>(w.begin() + 1, w.end()));
  }
  return lines;
}

// A decimal as the compiler reads a long double literal of it.
Real Number(const std::string& s) { return std::stold(s); }

// The keys must be spelled as in the published file, since the frame test looks them up with at(),
// which throws for an unknown name. They also form the names of the compiled lists, as in "Mars" +
// "Assembly".
const std::map<std::string, const PlanetSeries*>& PlanetsByName() {
  static const std::map<std::string, const PlanetSeries*> planets = {
      {"Mercury", &planets::MercurySeries}, {"Venus", &planets::VenusSeries},
      {"Mars", &planets::MarsSeries},       {"Jupiter", &planets::JupiterSeries},
      {"Saturn", &planets::SaturnSeries},   {"Uranus", &planets::UranusSeries},
      {"Neptune", &planets::NeptuneSeries}, {"Pluto", &planets::PlutoSeries}};
  return planets;
}

// Every block of rows the program holds, by name: the Sun's four tables and the planets'.
std::map<std::string, SeriesBlock> AllBlocks() {
  using namespace sun_tables;
  using planets::PertFill;
  // The Sun's tables are wrapped as blocks so that the same checks of rows, shape and repeated
  // arguments run over them as over the planets'. The number behind each table is the perturbing
  // body that the published block line must repeat.
  std::map<std::string, SeriesBlock> blocks = {
      {"SunPertVenus", {"SunPertVenus", Venus, 2, PertFill::Down, VenusLowest, true}},
      {"SunPertMars", {"SunPertMars", Mars, 4, PertFill::Down, MarsLowest, false}},
      {"SunPertJupiter", {"SunPertJupiter", Jupiter, 5, PertFill::Down, JupiterLowest, false}},
      {"SunPertSaturn", {"SunPertSaturn", Saturn, 6, PertFill::Down, SaturnLowest, false}},
  };
  // A block's name has to be unique over all the planets: emplace leaves an existing entry as it
  // is, so a second block of the same name would never be checked.
  for (const auto& [name, series] : PlanetsByName())
    for (const SeriesBlock& b : series->blocks) blocks.emplace(b.name, b);
  return blocks;
}

// Reads nine words from first on, three integers and then six decimals, in the field order of
// TermRow; w must hold at least first + 9 words. The "row" lines pass 2, as the block's name and
// the place come before the numbers.
TermRow PublishedTermRow(const std::vector<std::string>& w, std::size_t first) {
  return {std::stoi(w[first]),         std::stoi(w[first + 1]),     std::stoi(w[first + 2]),
          Number(w[first + 3]),        Number(w[first + 4]),        Number(w[first + 5]),
          Number(w[first + 6]),        Number(w[first + 7]),        Number(w[first + 8])};
}

// Equality is exact, without a tolerance: the published decimal goes through Number to the value
// its long double literal has, so a single changed digit that alters this value counts as a
// difference.
bool Same(const TermRow& a, const TermRow& b) {
  return a.K1 == b.K1 && a.K2 == b.K2 && a.TPow == b.TPow && a.LonCos == b.LonCos &&
         a.LonSin == b.LonSin && a.RadCos == b.RadCos && a.RadSin == b.RadSin &&
         a.LatCos == b.LatCos && a.LatSin == b.LatSin;
}

std::string Show(const TermRow& r) {
  std::ostringstream s;
  s << r.K1 << ' ' << r.K2 << ' ' << r.TPow << ' ' << r.LonCos << ' ' << r.LonSin << ' '
    << r.RadCos << ' ' << r.RadSin << ' ' << r.LatCos << ' ' << r.LatSin;
  return s.str();
}

// The row a place names: "first", "last" or a row number from 1; -1 for "any".
long PlaceIndex(const std::string& place, std::size_t count) {
  if (place == "first") return 0;
  // An empty table gives -1 here, the same as "any"; the caller then searches the empty table,
  // finds nothing and fails without indexing a row.
  if (place == "last") return static_cast<long>(count) - 1;
  if (place == "any") return -1;
  // "1" gives 0, the same row as "first". The number isn't held against count here, so a place
  // beyond the table comes back as an index that is too large.
  return std::stol(place) - 1;
}

// The compiled named constants, in the order of the published "value" lines.
std::map<std::string, std::vector<Real>> CompiledValues() {
  using namespace sun_tables;
  // The keys are the names on the "value" lines, and each list is compared as a whole, so the
  // order in which numbers are appended below is part of the check. Moving a line or a field means
  // reordering the published line too.
  std::map<std::string, std::vector<Real>> v;
  // Each element gives c0 and then c1, so the eight of them make a list of sixteen numbers.
  for (const MeanElement& e : {VenusAnomaly, EarthAnomaly, MarsAnomaly, JupiterAnomaly,
                               SaturnAnomaly, MoonElongation, MoonAnomaly, MoonArgLatitude}) {
    v["SunAnomalies"].push_back(e.c0);
    v["SunAnomalies"].push_back(e.c1);
  }
  // One list holds the longitude terms, then the radius terms, then the single latitude term.
  // assign replaces what the list held, so it has to come first.
  v["SunMoonTerms"].assign(MoonLongitudeTerms.begin(), MoonLongitudeTerms.end());
  v["SunMoonTerms"].insert(v["SunMoonTerms"].end(), MoonRadiusTerms.begin(), MoonRadiusTerms.end());
  v["SunMoonTerms"].push_back(MoonLatitudeTerm);
  for (const sun_tables::LongPeriod& p : LongPeriodTerms)
    v["SunLongPeriod"].insert(v["SunLongPeriod"].end(), {p.amplitude, p.c0, p.c1});
  v["SunAssembly"] = {MeanLongitudeTurns, LongitudeRate, LongitudeAcceleration, MeanDistance,
                      DistanceRate};
  for (const auto& [name, s] : PlanetsByName()) {
    v[name + "Assembly"] = {s->lonC0,       s->lonRate,     s->lonRate2,    s->lonOffset.c0,
                            s->lonOffset.c1, s->lonOffset.c2, s->rad.c0,    s->rad.c1,
                            s->rad.c2,      s->lat.c0,      s->lat.c1,      s->lat.c2,
                            s->latDegrees};
    // Taking the reference creates the entry even when the planet has no long-period terms. Such a
    // planet still counts in the final size comparison and needs a "value" line with its name and
    // no numbers.
    auto& longPeriod = v[name + "LongPeriod"];
    for (const planets::LongPeriod& p : s->longPeriod)
      longPeriod.insert(longPeriod.end(), {p.amplitude, p.c0, p.c1});
    auto& combination = v[name + "Combination"];
    // Entry 0 of combinationAngle is left out; entries 1 to 9 come first, then eight numbers for
    // each step, so a planet with two steps has 9 + 16 = 25 numbers.
    for (int n = 1; n < 10; ++n) combination.push_back(s->combinationAngle[n]);
    for (const planets::CombinationStep& c : s->combination)
      combination.insert(combination.end(), {c.LonCos, c.LonSin, c.RadCos, c.RadSin, c.LatCos,
                                             c.LatSin, c.LonCosRate, c.LonSinRate});
  }
  for (const MoonTurnPolynomial& p : MoonMeanArgumentRows)
    v["MoonMeanArguments"].insert(v["MoonMeanArguments"].end(), {p.c0, p.c1, p.c2});
  // Two numbers a row, c0 and c1, where the mean arguments above, of the same type, give three.
  for (const MoonTurnPolynomial& p : MoonLongPeriodArgs)
    v["MoonLongPeriodArgs"].insert(v["MoonLongPeriodArgs"].end(), {p.c0, p.c1});
  for (const auto& row : MoonLongPeriodAmplitudes)
    v["MoonLongPeriodAmplitudes"].insert(v["MoonLongPeriodAmplitudes"].end(), std::begin(row),
                                         std::end(row));
  for (const MoonSineTerm& t : MoonInclinationTerms)
    v["MoonInclination"].insert(v["MoonInclination"].end(), {t.amplitude, t.arg.c0, t.arg.c1});
  for (const MoonSineTerm& t : MoonPlanetaryRows)
    v["MoonPlanetary"].insert(v["MoonPlanetary"].end(), {t.amplitude, t.arg.c0, t.arg.c1});
  v["MoonFactors"] = {MoonAnomFactor, SunAnomFactor0, SunAnomFactorRate, ArgLatFactor0,
                      ArgLatFactorPerDIncl};
  v["MoonHighestMultiples"].assign(std::begin(MoonHighestMultiple), std::end(MoonHighestMultiple));
  v["MoonConstants"] = {MoonTurn,           MoonArcsecPerRadian,   MoonParallaxStart,
                        MoonParallaxFactor, MoonEarthRadiiPerAU,   MoonLatitudeAmplitude,
                        MoonLatitudeThirdHarmonic};
  return v;
}

// Anomalies, long-period and combination terms, assembly constants and the Moon's fixed
// parts, each published number as compiled.
TEST(PublishedSeries, NamedConstantsAreAsPublished) {
  const auto published = ReadPublished();
  const auto compiled = CompiledValues();
  for (const auto& w : published.at("value")) {
    SCOPED_TRACE(w[0]);
    ASSERT_TRUE(compiled.count(w[0]));
    std::vector<Real> want;
    for (std::size_t i = 1; i < w.size(); ++i) want.push_back(Number(w[i]));
    // Comparing whole vectors also catches a missing, surplus or swapped number.
    EXPECT_EQ(compiled.at(w[0]), want);
  }
  // The loop goes from the published names to the compiled ones; equal counts close the other
  // direction, so a compiled list without a published line fails.
  EXPECT_EQ(published.at("value").size(), compiled.size());
}

TEST(PublishedSeries, EveryPublishedRowStandsInItsPlace) {
  const auto published = ReadPublished();
  const auto blocks = AllBlocks();
  // The loop below checks only the rows it is given, so a shortened data file would pass unnoticed
  // without this count of 123.
  ASSERT_EQ(published.at("row").size(), 52u + 71u);
  for (const auto& w : published.at("row")) {
    SCOPED_TRACE(w[0] + " " + w[1]);
    ASSERT_TRUE(blocks.count(w[0]));
    const std::span<const TermRow> rows = blocks.at(w[0]).rows;
    const TermRow want = PublishedTermRow(w, 2);
    const long index = PlaceIndex(w[1], rows.size());
    if (index >= 0) {
      // This has to stop the test before the indexing below, because a span doesn't check its
      // index.
      ASSERT_LT(index, static_cast<long>(rows.size()));
      EXPECT_TRUE(Same(rows[index], want)) << "have " << Show(rows[index]) << ", published "
                                           << Show(want);
    } else {
      EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                              [&](const TermRow& r) { return Same(r, want); }))
          << "published " << Show(want) << " is not in the table";
    }
  }
}

// A block's bound shape: its count; where bound, the extent of its K1 and K2 (both ends
// reached, nothing beyond); its Poisson rows, each behind its base or the power below; its
// perturbing anomaly and the lowest index it fills.
TEST(PublishedSeries, BlocksHaveTheirBoundShape) {
  const auto published = ReadPublished();
  const auto blocks = AllBlocks();
  for (const auto& w : published.at("block")) {
    SCOPED_TRACE(w[0]);
    ASSERT_TRUE(blocks.count(w[0]));
    const SeriesBlock& b = blocks.at(w[0]);
    EXPECT_EQ(b.rows.size(), std::stoul(w[1]));
    EXPECT_EQ(b.pert, std::stoi(w[2]));
    EXPECT_EQ(b.lowest, std::stoi(w[3]));
    std::map<std::pair<int, int>, int> poisson;
    // The starting values lie outside the indices expected, which must stay within -99 to 99. A
    // block without a row of power 0 keeps 99 and -99 and so can't match a published extent.
    int k1Lo = 99, k1Hi = -99, k2Lo = 99, k2Hi = -99;
    for (std::size_t i = 0; i < b.rows.size(); ++i) {
      const TermRow& r = b.rows[i];
      if (r.TPow == 0) {
        k1Lo = std::min(k1Lo, r.K1);
        k1Hi = std::max(k1Hi, r.K1);
        k2Lo = std::min(k2Lo, r.K2);
        k2Hi = std::max(k2Hi, r.K2);
        continue;
      }
      // A Poisson row can't open a block. The assertion also keeps i - 1 from wrapping round at i
      // = 0.
      ASSERT_GT(i, 0u);
      const TermRow& before = b.rows[i - 1];
      // Powers of one argument must stand together and rise by one: 0, 1, 2 pass, while 2 directly
      // behind 0 fails.
      EXPECT_TRUE(before.K1 == r.K1 && before.K2 == r.K2 && before.TPow == r.TPow - 1)
          << "Poisson row " << Show(r) << " behind " << Show(before);
      // Keeps the highest power of each argument; a new key starts at 0.
      poisson[{r.K1, r.K2}] = std::max(poisson[{r.K1, r.K2}], r.TPow);
    }
    if (w[4] == "-") continue;  // the Sun's tables: every row is published
    EXPECT_EQ(std::make_tuple(k1Lo, k1Hi, k2Lo, k2Hi),
              std::make_tuple(std::stoi(w[4]), std::stoi(w[5]), std::stoi(w[6]), std::stoi(w[7])));
    std::map<std::pair<int, int>, int> bound;
    // The list of Poisson arguments starts at word 8 and ends at "-" or at the end of the line.
    // With "-" in word 8, bound stays empty and the block may have no Poisson row.
    for (std::size_t i = 8; i < w.size() && w[i] != "-"; ++i) {
      int k1, k2, power;
      char comma, colon;
      // "1,-2:2" reads as K1 = 1, K2 = -2 and highest power 2.
      std::istringstream(w[i]) >> k1 >> comma >> k2 >> colon >> power;
      bound[{k1, k2}] = power;
    }
    EXPECT_EQ(poisson, bound);
  }
}

TEST(PublishedSeries, PlanetsHaveTheirAnomaliesAndFrames) {
  const auto published = ReadPublished();
  std::map<std::string, std::vector<std::tuple<int, Real, Real>>> anomalies;
  for (const auto& w : published.at("anomaly"))
    anomalies[w[0]].emplace_back(std::stoi(w[1]), Number(w[2]), Number(w[3]));
  for (const auto& w : published.at("frame")) {
    SCOPED_TRACE(w[0]);
    const PlanetSeries& s = *PlanetsByName().at(w[0]);
    EXPECT_EQ(std::make_tuple(s.own, s.ownLo, s.ownHi, s.pertLo, s.pertHi),
              std::make_tuple(std::stoi(w[1]), std::stoi(w[2]), std::stoi(w[3]),
                              std::stoi(w[4]), std::stoi(w[5])));
    std::vector<std::tuple<int, Real, Real>> have;
    for (const planets::MeanAnomaly& a : s.anomalies) have.emplace_back(a.planet, a.c0, a.c1);
    // Both lists keep their order, so the anomalies must match in sequence as well as in value.
    EXPECT_EQ(have, anomalies.at(w[0]));
  }
  EXPECT_EQ(published.at("frame").size(), PlanetsByName().size());
}

// One argument up to sign: (K1, K2) and (-K1, -K2) are the same term; K1 alone with K2 = 0
// is a multiple of the own anomaly only. Uranus's combined arguments 2 M5 + K2 M6 + K1 M7
// have no mirror in the table.
std::pair<int, int> Argument(const SeriesBlock& b, const TermRow& r) {
  if (b.fill == planets::PertFill::JupiterSaturn) return {r.K1, r.K2};
  if (r.K2 == 0) return {std::abs(r.K1), 0};
  // Of the two signs, the one whose first nonzero index is positive stands for both: (-2, 3)
  // becomes (2, -3), and (0, -1) becomes (0, 1).
  if (r.K1 < 0 || (r.K1 == 0 && r.K2 < 0)) return {-r.K1, -r.K2};
  return {r.K1, r.K2};
}

TEST(PublishedSeries, NoArgumentTwiceInABlockUnlessBothRowsArePublished) {
  const auto published = ReadPublished();
  const auto blocks = AllBlocks();
  std::map<std::string, std::vector<TermRow>> given;
  for (const auto& w : published.at("row")) given[w[0]].push_back(PublishedTermRow(w, 2));
  for (const auto& [name, b] : blocks) {
    SCOPED_TRACE(name);
    // Only rows of power 0 are grouped, since a Poisson row shares its base's argument and would
    // count as a repeat.
    std::map<std::pair<int, int>, std::vector<TermRow>> byArgument;
    for (const TermRow& r : b.rows)
      if (r.TPow == 0) byArgument[Argument(b, r)].push_back(r);
    for (const auto& [argument, rows] : byArgument) {
      if (rows.size() < 2) continue;
      for (const TermRow& r : rows)
        EXPECT_TRUE(std::any_of(given[name].begin(), given[name].end(),
                                [&](const TermRow& g) { return Same(g, r); }))
            << "unpublished row " << Show(r) << " repeats an argument";
    }
  }
}

TEST(PublishedSeries, MoonTablesHaveTheirRowsCountsAndRanges) {
  const auto published = ReadPublished();
  const std::map<std::string, std::span<const MoonSolarRow>> tables = {
      {"MoonSolarTerms1", MoonSolarRows1},
      {"MoonSolarTerms2", MoonSolarRows2},
      {"MoonSolarTerms3", MoonSolarRows3}};
  // One set serves all the tables, so an argument that stands in two different tables fails too.
  std::set<std::tuple<int, int, int, int>> arguments;
  for (const auto& w : published.at("moontable")) {
    SCOPED_TRACE(w[0]);
    const std::span<const MoonSolarRow> rows = tables.at(w[0]);
    EXPECT_EQ(rows.size(), std::stoul(w[1]));
    for (int j = 0; j < 4; ++j) {
      auto index = [j](const MoonSolarRow& r) { return j == 0 ? r.p : j == 1 ? r.q : j == 2 ? r.r : r.s; };
      const auto [lo, hi] = std::minmax_element(
          rows.begin(), rows.end(), [&](const auto& a, const auto& b) { return index(a) < index(b); });
      // Words 2 to 9 are pairs of lowest and highest for p, q, r and s: at j = 1, q is held
      // against w[4] and w[5].
      EXPECT_EQ(index(*lo), std::stoi(w[2 + 2 * j])) << "index " << j;
      EXPECT_EQ(index(*hi), std::stoi(w[3 + 2 * j])) << "index " << j;
    }
    for (const MoonSolarRow& r : rows) {
      const auto plus = std::make_tuple(r.p, r.q, r.r, r.s);
      const auto minus = std::make_tuple(-r.p, -r.q, -r.r, -r.s);
      // The larger of the two tuples stands for both signs: (0, -2, 1, 0) and (0, 2, -1, 0) are
      // both entered as (0, 2, -1, 0), and the second insert reports false.
      EXPECT_TRUE(arguments.insert(std::max(plus, minus)).second)
          << "argument " << r.p << ' ' << r.q << ' ' << r.r << ' ' << r.s << " twice";
    }
  }
  for (const auto& w : published.at("moonrow")) {
    SCOPED_TRACE(w[0] + " " + w[1]);
    const std::span<const MoonSolarRow> rows = tables.at(w[0]);
    const MoonSolarRow want{std::stoi(w[2]), std::stoi(w[3]), std::stoi(w[4]), std::stoi(w[5]),
                            Number(w[6]),    Number(w[7]),    Number(w[8]),    Number(w[9])};
    auto same = [&](const MoonSolarRow& r) {
      return r.p == want.p && r.q == want.q && r.r == want.r && r.s == want.s &&
             r.cLon == want.cLon && r.cArgLat == want.cArgLat && r.cIncl == want.cIncl &&
             r.cPar == want.cPar;
    };
    const long index = PlaceIndex(w[1], rows.size());
    if (index >= 0)
      EXPECT_TRUE(same(rows[index]));
    else
      EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), same));
  }
  const auto& latitude = published.at("moonlatitude");
  // These lines carry no place, so line i is compared with row i, and the sizes must agree before
  // the loop indexes the table.
  ASSERT_EQ(latitude.size(), MoonLatitudeRows.size());
  for (std::size_t i = 0; i < latitude.size(); ++i) {
    const auto& w = latitude[i];
    const MoonLatitudeRow& r = MoonLatitudeRows[i];
    EXPECT_EQ(std::make_tuple(r.p, r.q, r.r, r.s, r.c),
              std::make_tuple(std::stoi(w[0]), std::stoi(w[1]), std::stoi(w[2]), std::stoi(w[3]),
                              Number(w[4])))
        << "latitude row " << i + 1;
  }
}

}  // namespace
}  // namespace umbro::series
