#!/usr/bin/python3
"""Checks the sources of the program's Delta T against data that Debian packages carry.

1. UT1 - UTC of 1 January as make_delta_t_table.py holds it, against the IERS's EOP 14 C04
   series bundled with python3-astropy (astropy/utils/iers/data/eopc04_IAU2000.62-now, to its
   build date) and the daily Delta T that python3-skyfield derives from the IERS's
   finals2000A (skyfield/data/iers.npz: Bulletin B values, then Bulletin A predictions to the
   package's date plus a year). A year that either table holds as an observed value must
   agree within 0.6 ms (half the millisecond the script keeps, and the 0.1 ms by which the
   two series differ); a later year is listed as unverified.
2. The yearly values of 1620-1972 typed into tests/astro/test_time_scales.cpp from the
   Astronomical Almanac's table, against the independent typing of the same table that
   python3-ephem carries from 1700 on (ephem.delta_t; before 1700 it interpolates from 1600
   instead); they must agree within half the last digit the test states. Before 1700 no
   independent typing is at hand: there the values are compared with the Swiss Ephemeris's
   table (the program's own source, so this only catches typing slips), within the same
   bound. Two independent reductions are listed beside them for scale, not checked: the
   USNO's half-yearly table 1657-1984 (McCarthy and Babcock 1986) and the splines of
   Morrison, Stephenson, Hohenkerk and Zawilski (2021), both bundled with skyfield. (libnova's
   ln_get_dynamical_time_diff is no peer here: its values over 1620-1992 depart from the
   table by up to 9 s.)

Exits 1 if a checked value differs. Run with Debian's python3 after
`apt-get install python3-astropy python3-skyfield python3-ephem libswe-dev`.
"""
import subprocess
import os
import re
import sys

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
sys.path.insert(0, HERE)

import make_delta_t_table as table  # noqa: E402  (the UT1 - UTC values it writes from)

TEST_FILE = os.path.join(REPO, "tests", "astro", "test_time_scales.cpp")
ROUNDING = 0.0006  # s: the script keeps milliseconds; C04 and finals2000A differ by 0.1 ms


def jd_of_january_first(year):
    """Julian date of 1 January 0 h of a Gregorian year."""
    import erfa
    d1, d2 = erfa.cal2jd(year, 1, 1)
    return d1 + d2


def check_ut1_minus_utc():
    from astropy.utils.iers import IERS_B
    import astropy.units as u
    from astropy.time import Time
    import skyfield
    c04 = IERS_B.open()  # the bundled file, no download
    c04_last = Time(c04["MJD"][-1], format="mjd").iso[:10]
    data = np.load(os.path.join(os.path.dirname(skyfield.__file__), "data", "iers.npz"))
    tt = data["tt_jd_minus_arange"] + np.arange(len(data["tt_jd_minus_arange"]))
    delta_t = data["delta_t_1e7"] / 1e7
    # finals2000A's observed (Bulletin B / rapid) values end where its predictions start;
    # skyfield keeps no flag, so a year counts as observed only before the package's release.
    skyfield_observed_until = jd_of_january_first(2023)
    failures = 0
    print("UT1 - UTC at 1 January 0 h UTC (s): script | EOP 14 C04 (astropy) | finals2000A (skyfield)")
    for year in sorted(table.UT1_MINUS_UTC):
        ours = table.UT1_MINUS_UTC[year]
        jd = jd_of_january_first(year)
        mjd = jd - 2400000.5
        in_c04 = c04["MJD"][0].value <= mjd <= c04["MJD"][-1].value
        c04_value = float(c04.ut1_utc(jd, 0.0).to_value(u.s)) if in_c04 else None
        i = np.searchsorted(tt, jd)
        sky_value = (table.TT_MINUS_UTC_SINCE_2017 - delta_t[i]) if i < len(tt) else None
        sky_observed = i < len(tt) and jd < skyfield_observed_until
        row = "  %d  %+.3f" % (year, ours)
        row += "  | %+.4f (%+.1f ms)" % (c04_value, (ours - c04_value) * 1e3) if c04_value is not None \
            else "  | -"
        if sky_value is not None:
            row += "  | %+.4f (%+.1f ms)%s" % (sky_value, (ours - sky_value) * 1e3,
                                              "" if sky_observed else " predicted")
        else:
            row += "  | -"
        checked = [v for v, ok in ((c04_value, in_c04), (sky_value, sky_observed)) if ok]
        if not checked:
            row += "  unverified (later than both tables)"
        elif any(abs(ours - v) > ROUNDING for v in checked):
            row += "  DIFFERS"
            failures += 1
        print(row)
    print("  (EOP 14 C04 as bundled ends %s)" % c04_last)
    return failures


def typed_test_values():
    text = open(TEST_FILE).read()
    block = text[text.index("ObservedValuesFrom1620To1972"):]
    block = block[:block.index("};")]
    return [(int(y), float(s), float(d)) for y, s, d in
            re.findall(r"\{(\d{4}),\s*(-?[\d.]+),\s*([\d.]+)\}", block)]


def check_typed_values():
    import ephem
    import skyfield
    table.ref.build_swe_program("swe_delta_t.c", table.READER)
    out = subprocess.run([table.READER, "1620", "1972"], capture_output=True, text=True,
                         check=True).stdout
    swiss = {int(y): float(v) for y, v in (line.split() for line in out.splitlines())}
    data_dir = os.path.join(os.path.dirname(skyfield.__file__), "data")
    usno = np.load(os.path.join(data_dir, "historic_deltat.npy"))
    s15 = np.load(os.path.join(data_dir, "delta_t.npz"))["Table-S15.2020.txt"]

    def s15_value(year):
        k = np.searchsorted(s15[1], year, side="right")
        x0, x1, a3, a2, a1, a0 = s15[:, k]
        t = (year - x0) / (x1 - x0)
        return ((a3 * t + a2) * t + a1) * t + a0

    failures = 0
    values = typed_test_values()
    print("\nDelta T at 1 January (s): test | PyEphem (from 1700) | Swiss Ephemeris (typing only)"
          " | USNO 1657-1984 | S15 2020 (the last two for scale)")
    for year, seconds, digit in values:
        jd = jd_of_january_first(year)
        tol = digit / 2 + 1e-9
        row = "  %d %8.2f" % (year, seconds)
        bad = False
        if year >= 1700:
            v = ephem.delta_t(ephem.Date("%d/1/1" % year))
            row += "  | %8.2f (%+.2f)" % (v, seconds - v)
            bad |= abs(seconds - v) > tol
        else:
            row += "  | %8s        " % "-"
        v = swiss[year]
        row += "  | %8.3f (%+.3f)" % (v, seconds - v)
        bad |= abs(seconds - v) > tol
        if usno[0, 0] <= jd <= usno[0, -1]:
            row += "  | %8.2f" % np.interp(jd, usno[0], usno[1])
        else:
            row += "  | %8s" % "-"
        row += "  | %8.2f" % s15_value(year)
        if bad:
            row += "  DIFFERS"
            failures += 1
        print(row)
    print("  %d typed values, %d differ beyond half their last digit" % (len(values), failures))
    return failures


def main():
    failures = check_ut1_minus_utc() + check_typed_values()
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
