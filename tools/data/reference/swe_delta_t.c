/* Yearly Delta T (TT - UT, seconds) as the Swiss Ephemeris tabulates it.
 *
 * Usage: swe_delta_t FIRST_YEAR LAST_YEAR
 * Writes one line per year: YEAR DELTA_T, for 1 January 0 h UT of the Gregorian year.
 * The library is set to its Stephenson-Morrison model, whose values from 1620 on are the
 * observed yearly values of the Astronomical Almanac (from 1973 on the IERS values), and to
 * the tidal acceleration of the Moon those values are referred to (-26"/cy^2), so they come
 * out as published, without the library's adjustment to another lunar ephemeris.
 */
#include <stdio.h>
#include <stdlib.h>

#include <swephexp.h>

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: %s FIRST_YEAR LAST_YEAR\n", argv[0]);
    return 2;
  }
  const int first = atoi(argv[1]);
  const int last = atoi(argv[2]);
  char model[] = "1";
  swe_set_astro_models(model, 0);
  swe_set_tid_acc(SE_TIDAL_26);
  for (int year = first; year <= last; ++year) {
    const double jd = swe_julday(year, 1, 1, 0.0, SE_GREG_CAL);
    printf("%d %.3f\n", year, swe_deltat_ex(jd, -1, NULL) * 86400.0);
  }
  swe_close();
  return 0;
}
