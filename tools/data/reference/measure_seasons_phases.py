#!/usr/bin/python3
"""Measures the error of the program's equinoxes, solstices and Moon's phases against JPL
DE431 (the Swiss Ephemeris files) with ERFA's IAU 2006/2000A frames, era by era.

Each instant the program gives (events_probe, on TT) is carried to where DE431's apparent
geocentric longitude of the Sun (seasons: 0, 90, 180, 270 deg of the true equinox of date)
or the Moon's apparent elongation (phases: 0, 90, 180, 270 deg) reaches its target, by
Newton's method on the reference itself (three steps, below 1 ms); the error is the
program's TT minus DE431's, seconds (positive: the program is late). Delta T does not enter:
both sides are compared on TT.

For 1900-2100 it also fits what a correction of the Sun's longitude after the series' rows,
a + b T (T in Julian centuries since J2000), would leave of the seasons' error.

Usage: tools/data/reference/measure_seasons_phases.py [--modern]
(prints the table, a few minutes; --modern: 1900-2100 alone)
Run with Debian's python3 (numpy, erfa); compiles the small readers first.
"""
import glob
import os
import subprocess
import sys

import erfa
import numpy as np

import make_event_reference as events
import umbroref as ref

PROBE = os.path.join(ref.REPO, "build-tools", "events_probe")
# The eras: five years of seasons and one year of phases from each year named, and every
# year of 1900-2100 (phases in every tenth year).
ERAS = [-2000, -1000, -239, 0, 1000, 1500, 2500, 3000, 4000, 5000]
MODERN = (1900, 2100)
SEASON_YEARS_PER_ERA = 5
SUN_RATE = 0.9856 * np.pi / 180 / 86400          # rad/s, for the correction's fit


def build_probe():
    sources = [os.path.join(ref.HERE, "events_probe.cpp")]
    for folder in ("math", "series", "astro"):
        sources += sorted(glob.glob(os.path.join(ref.REPO, "src", folder, "*.cpp")))
    os.makedirs(os.path.dirname(PROBE), exist_ok=True)
    subprocess.run(["c++", "-std=c++20", "-O2", "-I", os.path.join(ref.REPO, "src"), "-o", PROBE]
                   + sources, check=True)


def run_probe(mode, lines):
    out = subprocess.run([PROBE, mode], input="\n".join(lines) + "\n", capture_output=True,
                         text=True, check=True).stdout
    return np.array([[float(v) for v in line.split()] for line in out.splitlines()])


def apparent_longitude_tt(body, jd_tt):
    """DE431's apparent geocentric longitude (true equinox of date, IAU 2006/2000A), rad."""
    direction, _ = events.apparent_geocentric(body, jd_tt)
    of_date = np.einsum("nij,nj->ni", erfa.pnm06a(jd_tt, 0.0), direction)
    eps = erfa.obl06(jd_tt, 0.0) + erfa.nut06a(jd_tt, 0.0)[1]
    c, s = np.cos(eps), np.sin(eps)
    return np.arctan2(c * of_date[:, 1] + s * of_date[:, 2], of_date[:, 0])


def solve(angle, jd_tt, target):
    """The instants near jd_tt (TT) at which angle reaches target (Newton, vectorised)."""
    t = np.array(jd_tt, dtype=float)
    h = 0.01
    for _ in range(3):
        f = ref.wrap_pi(angle(t) - target)
        rate = ref.wrap_pi(angle(t + h) - angle(t - h)) / (2 * h)
        t = t - f / rate
    return t


def season_errors(years):
    """Years, kinds (0..3) and errors (s) of the program's seasons of the years given."""
    rows = run_probe("seasons", ["%d" % y for y in years])
    target = rows[:, 1] * np.pi / 2
    truth = solve(lambda t: apparent_longitude_tt("sun", t), rows[:, 2], target)
    return rows[:, 0], rows[:, 1], (rows[:, 2] - truth) * 86400.0


def correction_fit(years, kinds, errors, yearly):
    """What a correction of the Sun's longitude a + b T (with yearly: and a term of one year,
    c cos L + d sin L at the season's longitude L) would leave of the seasons: its
    coefficients (arcseconds to add) and the rest's rms and largest (s)."""
    t = (years + 0.5 - 2000.0) / 100.0
    columns = [np.ones_like(t), t]
    if yearly:
        columns += [np.cos(kinds * np.pi / 2), np.sin(kinds * np.pi / 2)]
    design = np.stack(columns, axis=1)
    coef, *_ = np.linalg.lstsq(design, errors, rcond=None)
    rest = errors - design @ coef
    return coef * SUN_RATE * ref.ARCSEC_PER_RAD, np.sqrt(np.mean(rest ** 2)), np.abs(rest).max()


def elongation(t):
    return apparent_longitude_tt("moon", t) - apparent_longitude_tt("sun", t)


def phase_errors(years):
    lines = ["%.6f %.6f" % (events.jd_of((y, 1, 1)), events.jd_of((y + 1, 1, 1)) - 1e-6)
             for y in years]
    rows = run_probe("phases", lines)
    truth = solve(elongation, rows[:, 1], rows[:, 0] * np.pi / 2)
    return (rows[:, 1] - truth) * 86400.0


def summary(e):
    return "%6.1f %7.1f %7.1f" % (np.mean(e), e.min(), e.max())


def main():
    build_probe()
    print("error against DE431, seconds of TT (program minus DE431): mean, min, max")
    print("%-12s %5s %-22s %5s %-22s" % ("era", "n", "equinoxes, solstices", "n", "phases"))
    for era in [] if "--modern" in sys.argv else ERAS:
        _, _, s = season_errors(range(era, era + SEASON_YEARS_PER_ERA))
        p = phase_errors([era])
        print("%-12d %5d %s %5d %s" % (era, s.size, summary(s), p.size, summary(p)), flush=True)
    years, kinds, s = season_errors(range(MODERN[0], MODERN[1] + 1))
    p = phase_errors(range(MODERN[0], MODERN[1] + 1, 10))
    print("%-12s %5d %s %5d %s" % ("%d-%d" % MODERN, s.size, summary(s), p.size, summary(p)))
    late = np.mean(s > 0) * 100
    print("1900-2100: %.0f %% of the seasons late; rms %.1f s" % (late, np.sqrt(np.mean(s ** 2))))
    # A correction of the Sun's longitude moves each season by -(correction) / rate.
    coef, rms, largest = correction_fit(years, kinds, s, False)
    print("a + b T fitted to the 1900-2100 seasons: a = %.3f\", b = %.3f\"/cy; the rest rms %.1f s, "
          "largest %.1f s" % (coef[0], coef[1], rms, largest))
    coef, rms, largest = correction_fit(years, kinds, s, True)
    print("with a yearly term: a = %.3f\", b = %.3f\"/cy, c = %.3f\", d = %.3f\"; the rest rms "
          "%.1f s, largest %.1f s" % (tuple(coef) + (rms, largest)))


if __name__ == "__main__":
    main()
