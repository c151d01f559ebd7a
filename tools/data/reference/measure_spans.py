#!/usr/bin/python3
"""Measures where the program's series are valid, against JPL DE431 (the Swiss Ephemeris files,
5400 BC - 5400 AD), and where the whole chain for the Sun stays within 0.05 deg.

For every body, year by year over the data's span, the largest error of the series' own
longitude and latitude (mean ecliptic and equinox of date, heliocentric for the planets) on
random instants of that year; the span is the run of years around 2000 in which both stay
within 30". Also the rms and max over 1900-2100 and 1700-2300 on fresh random instants.

The Sun's chain: the program's azimuth and altitude (geometric, mean sidereal time, its own
precession and series on TT) against DE431's Sun through ERFA's IAU 2006 precession
(eraPmat06) and Greenwich mean sidereal time (eraGmst06), with the observer on the same
ellipsoid; random instants, latitudes -80..80 deg and longitudes. The error on the sky is
the altitude error and the azimuth error times cos(altitude); the span is the run of years
around 2000 in which both stay within 0.05 deg, half the last digit the status lines show. Delta T is the program's on both sides: it
is a convention of the time scales, not an error of the chain.

Usage: tools/data/reference/measure_spans.py [BODY ...] [--chain-only] [--write]
(--write: every body measured, the spans written to src/astro/series_spans_table.h)
Run with Debian's python3 (numpy, erfa); compiles the small C and C++ readers first.
"""
import glob
import os
import subprocess
import sys

import erfa
import numpy as np

import umbroref as ref

PROBE = os.path.join(ref.REPO, "build-tools", "series_probe")
BODIES = ["sun", "moon"] + ref.PLANETS
FIRST_YEAR, LAST_YEAR = -5398, 5398          # whole years inside the DE431 files
SERIES_LIMIT_ARCSEC = 30.0
CHAIN_LIMIT_ARCSEC = 180.0                   # 0.05 deg: half the status lines' last digit
SAMPLES_PER_YEAR = {"moon": 16}
DEFAULT_SAMPLES_PER_YEAR = 6
CHAIN_SAMPLES_PER_YEAR = 12
CHAIN_FIRST_YEAR, CHAIN_LAST_YEAR = -5000, 5398
EQUATORIAL_RADIUS_M = 6378140.0              # the program's ellipsoid
FLATTENING = 1 / 298.257


def build_probe():
    sources = [os.path.join(ref.HERE, "series_probe.cpp")]
    for folder in ("math", "series", "astro"):
        sources += sorted(glob.glob(os.path.join(ref.REPO, "src", folder, "*.cpp")))
    os.makedirs(os.path.dirname(PROBE), exist_ok=True)
    subprocess.run(["c++", "-std=c++20", "-O2", "-I", os.path.join(ref.REPO, "src"), "-o", PROBE]
                   + sources, check=True)


def run_probe(args, lines):
    out = subprocess.run([PROBE] + args, input="\n".join(lines) + "\n", capture_output=True,
                         text=True, check=True).stdout
    return np.array([[float(v) for v in line.split()] for line in out.splitlines()])


def series_of_date(body, t):
    rows = run_probe(["series", body], ["%.12f" % v for v in t])
    return rows[:, 1], rows[:, 2]


def reference_of_date(body, t):
    """DE431's L, B of date (the program's frame), vectorised over t."""
    centre = "geo" if body in ("sun", "moon") else "helio"
    xyz = ref.equatorial_j2000_to_ecliptic_j2000(ref.swe_equatorial_j2000(body, centre, t))
    m = ref.precession_matrix(t, np.zeros_like(t))            # (3, 3, n): date -> J2000
    lon, lat, _ = ref.cartesian_to_polar(np.einsum("jin,nj->ni", m, xyz))
    return lon, lat


def year_epochs(first, last, per_year, seed):
    rng = np.random.default_rng(seed)
    years = np.repeat(np.arange(first, last + 1), per_year)
    return years, years + rng.uniform(0, 1, years.size)


def centuries(decimal_year):
    return (decimal_year - 2000.0) / 100.0


def errors_arcsec(body, t):
    lon, lat = reference_of_date(body, t)
    slon, slat = series_of_date(body, t)
    return (np.abs(ref.wrap_pi(slon - lon)) * ref.ARCSEC_PER_RAD,
            np.abs(slat - lat) * ref.ARCSEC_PER_RAD)


def span_around_2000(years, worst, limit):
    """The run of consecutive years around 2000 whose worst error stays within limit."""
    good = dict(zip(years, worst <= limit))
    first = last = 2000
    while good.get(first - 1, False):
        first -= 1
    while good.get(last + 1, False):
        last += 1
    return first, last


def yearly_worst(years, *errors):
    unique, index = np.unique(years, return_inverse=True)
    worst = np.zeros(unique.size)
    for e in errors:
        np.maximum.at(worst, index, e)
    return unique, worst


def rms_max(body, first, last, n, seed):
    t = centuries(np.random.default_rng(seed).uniform(first, last + 1, n))
    dlon, dlat = errors_arcsec(body, t)
    return (np.sqrt(np.mean(dlon ** 2)), dlon.max(), np.sqrt(np.mean(dlat ** 2)), dlat.max())


def measure_body(index, body):
    per_year = SAMPLES_PER_YEAR.get(body, DEFAULT_SAMPLES_PER_YEAR)
    years, decimal = year_epochs(FIRST_YEAR, LAST_YEAR, per_year, 500 + index)
    dlon, dlat = errors_arcsec(body, centuries(decimal))
    unique, worst = yearly_worst(years, dlon, dlat)
    first, last = span_around_2000(unique, worst, SERIES_LIMIT_ARCSEC)
    inner = rms_max(body, 1900, 2099, 20000, 600 + index)
    outer = rms_max(body, 1700, 2299, 20000, 700 + index)
    print("%-8s %6d %6d   %6.2f %7.2f %6.2f %7.2f   %8.2f %9.2f %8.2f %9.2f" %
          ((body, first, last) + inner + outer), flush=True)
    return (first, last) + inner


def reference_chain(jd_ut, jd_tt, lat, lon):
    """DE431's Sun through ERFA's IAU 2006 precession and mean sidereal time: az, alt (rad)."""
    sun_j2000 = ref.swe_equatorial_j2000("sun", "geo", (jd_tt - ref.JD_J2000) / ref.DAYS_PER_CENTURY)
    sun = np.einsum("nij,nj->ni", erfa.pmat06(jd_tt, 0.0), sun_j2000)
    gmst = erfa.gmst06(jd_ut, 0.0, jd_tt, 0.0)
    site = erfa.gd2gce(EQUATORIAL_RADIUS_M, FLATTENING, lon, lat, np.zeros_like(lat))
    c, s = np.cos(gmst), np.sin(gmst)
    obs = np.stack([c * site[:, 0] - s * site[:, 1], s * site[:, 0] + c * site[:, 1],
                    site[:, 2]], axis=1) / (ref.KM_PER_AU * 1000.0)
    ra, dec = erfa.c2s(sun - obs)
    az, alt = erfa.hd2ae(gmst + lon - ra, dec, lat)
    return np.mod(az - np.pi + np.pi, 2 * np.pi) - np.pi, alt   # from south towards west


def measure_chain():
    years, decimal = year_epochs(CHAIN_FIRST_YEAR, CHAIN_LAST_YEAR, CHAIN_SAMPLES_PER_YEAR, 900)
    rng = np.random.default_rng(901)
    lat = rng.uniform(-80, 80, years.size)
    lon = rng.uniform(-180, 180, years.size)
    jd_ut = ref.JD_J2000 + (decimal - 2000.0) * 365.25
    rows = run_probe(["chain"], ["%.9f %.9f %.9f" % v for v in zip(jd_ut, lat, lon)])
    jd_tt, az, alt = rows[:, 0], rows[:, 1], rows[:, 2]
    ref_az, ref_alt = reference_chain(jd_ut, jd_tt, np.radians(lat), np.radians(lon))
    d_alt = np.abs(alt - ref_alt) * ref.ARCSEC_PER_RAD
    d_az = np.abs(ref.wrap_pi(az - ref_az)) * np.cos(ref_alt) * ref.ARCSEC_PER_RAD
    unique, worst = yearly_worst(years, d_alt, d_az)
    first, last = span_around_2000(unique, worst, CHAIN_LIMIT_ARCSEC)
    inner = (years >= 1900) & (years < 2100)
    print("Sun chain within 0.05 deg (alt, az cos alt) for the years %d..%d; "
          "1900-2100 max %.2f\"" % (first, last, max(d_alt[inner].max(), d_az[inner].max())))


SPAN_TABLE = os.path.join(ref.REPO, "src", "astro", "series_spans_table.h")
BODY_ORDER = ["moon", "mercury", "venus", "sun"] + ref.PLANETS[2:]   # the library's Body indexes


def write_span_table(spans):
    """src/astro/series_spans_table.h: every body's span and its 1900-2100 errors."""
    missing = [body for body in BODY_ORDER if body not in spans]
    if missing:
        sys.exit("--write needs every body; missing: " + ", ".join(missing))
    lines = [
        "// Generated by tools/data/reference/measure_spans.py --write from JPL DE431 (the Swiss "
        "Ephemeris files); do not edit.",
        "// Each series' span: the run of whole years (TT) around 2000 in which its longitude and",
        "// latitude stay within 30\" of DE431; and its error over 1900-2100, arcseconds.",
        "#pragma once", "", "#include <array>", "", "#include \"astro/series_span_types.h\"", "",
        "namespace umbro::astro {", "",
        "// In body order: Moon, Mercury, Venus, Sun, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto.",
        "inline constexpr std::array<TSeriesSpan, %d> SeriesSpans = {{" % len(BODY_ORDER)]
    for body in BODY_ORDER:
        lines.append("    {%d, %d, %.2f, %.2f, %.2f, %.2f},  // %s" % (spans[body] + (body.capitalize(),)))
    lines += ["}};", "", "}  // namespace umbro::astro", ""]
    with open(SPAN_TABLE, "w") as out:
        out.write("\n".join(lines))
    print("wrote " + os.path.relpath(SPAN_TABLE, ref.REPO))


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    build_probe()
    if "--chain-only" not in sys.argv:
        print("series span (30\") and error against DE431, arcseconds")
        print("%-8s %6s %6s   %6s %7s %6s %7s   %8s %9s %8s %9s" %
              ("body", "first", "last", "lon rms", "max", "lat rms", "max",
               "lon rms", "max", "lat rms", "max"))
        print("%-22s %-31s %s" % ("", "1900-2100", "1700-2300"))
        spans = {body: measure_body(index, body) for index, body in enumerate(BODIES)
                 if not args or body in args}
        if "--write" in sys.argv:
            write_span_table(spans)
    measure_chain()


if __name__ == "__main__":
    main()
