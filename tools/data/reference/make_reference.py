#!/usr/bin/python3
"""Writes the committed reference positions tests/data/<body>_<centre>.txt from JPL DE431
(the Swiss Ephemeris files), turned to the mean ecliptic and equinox of the date.

Epochs are random (fixed seed per body, so a rerun reproduces the files): most of them
uniform over 1900-2100 (|T| <= 1), some uniform over 1700-2300 (|T| <= 3).
Run from anywhere with Debian's python3; builds the small C reader first if needed.
"""
import os
import sys

import numpy as np

import umbroref as ref

TOOL_NAME = "tools/data/reference/make_reference.py"
SOURCE = "JPL DE431 (Swiss Ephemeris 2.10 files, libswe), geometric"
FRAME = "mean ecliptic and equinox of date (J2000 equator -> ecliptic with eps 23.43929111 deg, " \
        "then inverse of PrecessionMatrix(T, 0))"
COLUMNS = "columns: T (Julian centuries of TT since J2000), L (rad, [0, 2 pi)), B (rad), R (AU)"

# (body, centre, epochs over 1900-2100, epochs over 1700-2300, seed)
SETS = [("moon", "geo", 4000, 1000, 101), ("sun", "geo", 4000, 1000, 103)] + [
    (planet, centre, 3000, 600, 200 + 10 * i + (centre == "geo"))
    for i, planet in enumerate(ref.PLANETS) for centre in ("helio", "geo")]


def epochs(n_inner, n_outer, seed):
    rng = np.random.default_rng(seed)
    return np.sort(np.concatenate([rng.uniform(-1.0, 1.0, n_inner),
                                   rng.uniform(-3.0, 3.0, n_outer)]))


def describe(body, centre):
    if body == "moon":
        return "geocentric Moon"
    if body == "sun":
        return "geocentric Sun"
    what = body.capitalize()
    if body in ("jupiter", "saturn", "uranus", "neptune", "pluto"):
        what += " system barycentre"
    return ("heliocentric " if centre == "helio" else "geocentric ") + what


def write_set(body, centre, n_inner, n_outer, seed):
    t = epochs(n_inner, n_outer, seed)
    lon, lat, dist = ref.reference_of_date(body, centre, t)
    path = os.path.join(ref.DATA_DIR, "%s_%s.txt" % (body, centre))
    with open(path, "w") as f:
        f.write("# %s: %s; %s; %s\n" % (TOOL_NAME, SOURCE, describe(body, centre), FRAME))
        f.write("# %s\n" % COLUMNS)
        for row in zip(t, lon, lat, dist):
            f.write("%.10f %.10f %.10f %.11f\n" % row)
    print("wrote %s (%d epochs)" % (os.path.relpath(path, ref.REPO), len(t)))


def main():
    wanted = set(sys.argv[1:])
    for body, centre, n_inner, n_outer, seed in SETS:
        if not wanted or body in wanted:
            write_set(body, centre, n_inner, n_outer, seed)


if __name__ == "__main__":
    main()
