#include "astro/series_spans.h"

#include <algorithm>
#include <cmath>

#include "astro/calendar.h"

namespace umbro::astro {

namespace {

// Julian date of 1 January, 0 h, of a year (used on the TT scale here).
Real StartOfYear(int year) { return JulianDateUT({1, 1, year}, 0); }

struct JdBounds {
  Real first, end;  // end: the start of the year after the span
};

std::array<JdBounds, SeriesSpans.size()> SpanBounds() {
  std::array<JdBounds, SeriesSpans.size()> out{};
  for (std::size_t i = 0; i < SeriesSpans.size(); ++i)
    out[i] = {StartOfYear(SeriesSpans[i].FirstYear), StartOfYear(SeriesSpans[i].LastYear + 1)};
  return out;
}

}  // namespace

bool WithinSeriesSpan(Body body, Real jdTT) {
  static const std::array<JdBounds, SeriesSpans.size()> bounds = SpanBounds();
  const JdBounds& b = bounds.at(static_cast<std::size_t>(body));
  return jdTT >= b.first && jdTT < b.end;
}

Real SeriesErrorArcsec(Body body, Real jdTT) {
  // The year of TT, from the Julian year of 365.25 days counted from J2000.
  const Real year = 2000 + (jdTT - J2000) / (DaysPerCentury / 100);
  const int century = static_cast<int>(std::floor(year / 100)) - SeriesErrorFirstCentury;
  const int index = std::clamp(century, 0, SeriesErrorCenturies - 1);
  return static_cast<Real>(SeriesCenturyErrors.at(static_cast<std::size_t>(body))
                               .at(static_cast<std::size_t>(index)));
}

}  // namespace umbro::astro
