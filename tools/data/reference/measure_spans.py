#!/usr/bin/python3
"""Measures where the program's series are valid, against JPL DE431 (the Swiss Ephemeris files,
5400 BC - 5400 AD), and where the whole chain for the Sun stays within 0.05 deg.

For every body, year by year over the data's span, the largest error of the series' own
longitude and latitude (heliocentric for the planets) on random instants of that year, in the
chain's frame: DE431 referred to the mean equator and equinox of the date of ERFA's IAU 2006
precession (eraBp06), the equinox the IAU 2006 sidereal time counts from, and turned into an
ecliptic with the program's obliquity, as the chain turns the series' ecliptic of the date into
its equator. The span is the run of years around 2000 in which both stay within 30"; near its
ends the errors are sampled densely (every two days, the Moon every six hours) and the span
found again until its ends stay put. Also the rms and max over 1900-2100 and 1700-2300 on
fresh random instants, and the worst error of each century of the program's span.

The Sun's chain: the program's azimuth and altitude (geometric, mean sidereal time, its own
precession and series on TT) against DE431's Sun through ERFA's IAU 2006 precession
(eraPmat06) and Greenwich mean sidereal time (eraGmst06), with the observer on the same
ellipsoid; random instants, latitudes -80..80 deg and longitudes. The error on the sky is
the altitude error and the azimuth error times cos(altitude); the span is the run of years
around 2000 in which both stay within 0.05 deg, half the last digit the status lines show. Delta T is the program's on both sides: it
is a convention of the time scales, not an error of the chain.

Usage: tools/data/reference/measure_spans.py [BODY ...] [--chain-only] [--write | --check]
(--write: every body measured, the spans written to src/astro/series_spans_table.h;
--check: every body measured, and a failure unless the table comes out byte for byte as
committed; the chain is not measured then)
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
DENSE_YEARS = 12                             # dense sampling this far on both sides of an end
DENSE_STEP_DAYS = {"moon": 0.25}             # the Moon's terms run in days
DEFAULT_DENSE_STEP_DAYS = 2.0
FIRST_CENTURY, LAST_CENTURY = -24, 53        # the centuries of the program's span, -2400..5399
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


def program_obliquity(t):
    """The program's mean obliquity of the date (radians), with which its chain turns the
    series' ecliptic of the date into the equator of the date."""
    return np.radians(ref.OBLIQUITY_J2000_DEG
                      - (46.815 + (0.00059 - 0.001813 * t) * t) * t / 3600.0)


def reference_of_date(body, t):
    """DE431's L, B of date in the chain's frame, vectorised over t: the mean equator and
    equinox of the date of ERFA's IAU 2006 precession (the equinox the IAU 2006 sidereal time
    counts from), turned into an ecliptic with the program's obliquity as its chain turns
    back: a difference here is the series' difference on the sky the horizon sees."""
    centre = "geo" if body in ("sun", "moon") else "helio"
    xyz = ref.swe_equatorial_j2000(body, centre, t)             # mean equator of J2000
    jd_tt = ref.JD_J2000 + ref.DAYS_PER_CENTURY * t
    _, rp, _ = erfa.bp06(jd_tt, 0.0)                             # J2000 mean -> mean of date
    equ = np.einsum("nij,nj->ni", rp, xyz)
    eps = program_obliquity(t)
    c, s = np.cos(eps), np.sin(eps)
    ecl = np.stack([equ[:, 0], c * equ[:, 1] + s * equ[:, 2], -s * equ[:, 1] + c * equ[:, 2]],
                   axis=1)
    lon, lat, _ = ref.cartesian_to_polar(ecl)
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


def dense_end(body, end_year, step_days):
    """Errors every step_days (TT) through the DENSE_YEARS on both sides of a span's end:
    the short-period peaks the yearly random instants can miss."""
    first, last = max(end_year - DENSE_YEARS, FIRST_YEAR), min(end_year + DENSE_YEARS, LAST_YEAR)
    decimal = np.arange(first, last + 1, step_days / 365.25)
    dlon, dlat = errors_arcsec(body, centuries(decimal))
    return np.floor(decimal).astype(int), np.maximum(dlon, dlat)


def measure_body(index, body):
    """The span (coarse yearly sampling, then dense near both ends until the ends stay put),
    the 1900-2100 and 1700-2300 errors, and the worst error of each century of the program's
    span (outside the 30" span the accuracy the notes quote)."""
    per_year = SAMPLES_PER_YEAR.get(body, DEFAULT_SAMPLES_PER_YEAR)
    years, decimal = year_epochs(FIRST_YEAR, LAST_YEAR, per_year, 500 + index)
    dlon, dlat = errors_arcsec(body, centuries(decimal))
    years, worst_each = list(years), list(np.maximum(dlon, dlat))
    step = DENSE_STEP_DAYS.get(body, DEFAULT_DENSE_STEP_DAYS)
    done = set()
    while True:
        unique, worst = yearly_worst(np.array(years), np.array(worst_each))
        first, last = span_around_2000(unique, worst, SERIES_LIMIT_ARCSEC)
        todo = [end for end in (first, last)
                if not any(abs(end - d) < DENSE_YEARS - 2 for d in done)]
        if not todo:
            break
        for end in todo:
            dense_years, dense_worst = dense_end(body, end, step)
            years += list(dense_years)
            worst_each += list(dense_worst)
            done.add(end)
    inner = rms_max(body, 1900, 2099, 20000, 600 + index)
    outer = rms_max(body, 1700, 2299, 20000, 700 + index)
    print("%-8s %6d %6d   %6.2f %7.2f %6.2f %7.2f   %8.2f %9.2f %8.2f %9.2f" %
          ((body, first, last) + inner + outer), flush=True)
    by_century = dict(zip(unique, worst))
    centuries_worst = [max(by_century[y] for y in range(c * 100, c * 100 + 100) if y in by_century)
                       for c in range(FIRST_CENTURY, LAST_CENTURY + 1)]
    return (first, last) + inner, centuries_worst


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


def span_table_text(spans):
    """The text of src/astro/series_spans_table.h: every body's span, its 1900-2100 errors and
    its worst error in each century of the program's span."""
    missing = [body for body in BODY_ORDER if body not in spans]
    if missing:
        sys.exit("--write needs every body; missing: " + ", ".join(missing))
    lines = [
        "// Generated by tools/data/reference/measure_spans.py --write from JPL DE431 (the Swiss "
        "Ephemeris files); do not edit.",
        "// Each series' span: the run of whole years (TT) around 2000 in which its longitude and",
        "// latitude stay within 30\" of DE431 in the chain's frame (IAU 2006 equator and equinox",
        "// of the date), sampled every two days (the Moon every six hours) for %d years on both"
        % DENSE_YEARS,
        "// sides of each end; its error over 1900-2100; and its worst error in each century of",
        "// the program's span, arcseconds.",
        "#pragma once", "", "#include <array>", "", "#include \"astro/series_span_types.h\"", "",
        "namespace umbro::astro {", "",
        "// In body order: Moon, Mercury, Venus, Sun, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto.",
        "inline constexpr std::array<TSeriesSpan, %d> SeriesSpans = {{" % len(BODY_ORDER)]
    for body in BODY_ORDER:
        lines.append("    {%d, %d, %.2f, %.2f, %.2f, %.2f},  // %s" % (spans[body][0] + (body.capitalize(),)))
    lines += ["}};", "",
              "// The worst error in longitude or latitude (arcseconds) of the series in each century,",
              "// from the one starting in %d (years %d..%d) to the one starting in %d, in body order."
              % (FIRST_CENTURY * 100, FIRST_CENTURY * 100, FIRST_CENTURY * 100 + 99, LAST_CENTURY * 100),
              "inline constexpr int SeriesErrorFirstCentury = %d;" % FIRST_CENTURY,
              "inline constexpr int SeriesErrorCenturies = %d;" % (LAST_CENTURY - FIRST_CENTURY + 1),
              "inline constexpr std::array<std::array<double, SeriesErrorCenturies>, %d> "
              "SeriesCenturyErrors = {{" % len(BODY_ORDER)]
    for body in BODY_ORDER:
        values = ["%.0f" % v if v >= 100 else "%.1f" % v for v in spans[body][1]]
        lines.append("    {{  // %s" % body.capitalize())
        for i in range(0, len(values), 10):
            lines.append("        " + ", ".join(values[i:i + 10]) + ",")
        lines.append("    }},")
    lines += ["}};", "", "}  // namespace umbro::astro", ""]
    return "\n".join(lines)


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
        name = os.path.relpath(SPAN_TABLE, ref.REPO)
        if "--write" in sys.argv:
            with open(SPAN_TABLE, "w") as out:
                out.write(span_table_text(spans))
            print("wrote " + name)
        if "--check" in sys.argv:
            with open(SPAN_TABLE) as committed:
                same = committed.read() == span_table_text(spans)
            print(name + (" is as committed" if same else " differs from the measurement"))
            sys.exit(0 if same else 1)
    measure_chain()


if __name__ == "__main__":
    main()
