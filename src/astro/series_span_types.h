// The record of a series' span of validity and its accuracy against DE431.
#pragma once

namespace umbro::astro {

// A span of whole years (TT): from 1 January of FirstYear to 31 December of LastYear, in
// which the series' longitude and latitude stay within 30" of DE431; and the series' rms
// and largest error in longitude and latitude over 1900-2100, arcseconds.
struct TSeriesSpan {
  int FirstYear, LastYear;
  double LonRms, LonMax, LatRms, LatMax;
};

}  // namespace umbro::astro
