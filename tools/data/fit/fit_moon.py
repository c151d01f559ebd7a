#!/usr/bin/python3
"""Fits the open rows of the Moon's three solar tables to JPL DE431 and writes
src/series/moon_tables.h.

Every row whose values the theory fixes is kept exactly; the remaining rows of each table are
chosen inside the table's index ranges by their significance in the residuals of the fixed
part, their coefficients fitted by least squares on random epochs over 1900-2100, rounded one
at a time (three decimals for cLon, cArgLat, cIncl; four for cPar) with a refit of the rest.
Longitude and parallax are linear in their coefficients; the latitude, where the argument-of-
latitude sum sits inside a sine, is linearised and iterated (Gauss-Newton), gently pulled
towards cArgLat = cLon and cIncl = 0 because rows whose r differs by 2 share a latitude
frequency.

Usage (Debian's python3):  /usr/bin/python3 tools/data/fit/fit_moon.py [--epochs N] [--dry-run]
"""
import argparse
import os
import sys

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "reference"))

import fitlib  # noqa: E402
from fitlib import literal  # noqa: E402
import moonseries as ms  # noqa: E402
import umbroref as ref  # noqa: E402

TOOL_NAME = "tools/data/fit/fit_moon.py"
STRUCTURE_NAME = "tools/data/fit/moonseries.py"
OUTPUT = os.path.join(ref.REPO, "src", "series", "moon_tables.h")
FIXED_OUTPUT = os.path.join(ref.REPO, "src", "series", "moon_fixed_tables.h")
SEED = 20260105

# Each table: name, number of rows, index ranges of p, q, r, s, the rows the theory fixes
# (p, q, r, s, cLon, cArgLat, cIncl, cPar) in their order, and whether the first and the last
# of them are pinned to the table's first and last place.
TABLES = [
    ("MoonSolarRows1", 35, [(0, 2), (0, 1), (0, 0), (-6, 4)], [
        (0, 0, 0, 4, 13.902, 14.06, -0.001, 0.2607),
        (0, 0, 0, 2, 2369.912, 2373.36, 0.601, 28.2333),
        (1, 0, 0, 0, 22639.500, 22609.07, 0.079, 186.5398),
        (1, 0, 0, -2, -4586.465, -4578.13, -0.077, 34.3117),
        (0, 1, 0, 0, -668.146, -126.98, -1.302, -0.3997),
        (2, 0, 0, 0, 769.016, 767.96, 0.107, 10.1657),
        (2, 0, 0, -2, -211.656, -152.53, 5.679, -0.3039),
        (1, 1, 0, -4, -4.391, -9.66, -0.471, 0.0673)], True, True),
    ("MoonSolarRows2", 46, [(0, 3), (-2, 3), (-2, 2), (-6, 4)], [
        (1, -1, 0, 4, 0.283, 1.53, -0.111, 0.0060),
        (1, -1, 0, 0, 147.687, 138.76, 0.679, 1.1528),
        (0, 0, 2, 0, -411.608, -0.20, 0.000, -0.0124),
        (0, 0, 2, -2, -55.173, -52.14, 0.000, -0.1052),
        (1, 0, -2, 0, 39.528, 85.13, 0.000, -0.7136)], True, False),
    ("MoonSolarRows3", 23, [(0, 4), (-2, 3), (-2, 4), (-2, 2)], [
        (0, 1, 2, 0, 0.415, 0.10, 0.000, 0.0013),
        (2, 0, 2, 0, -3.996, 0.00, 0.000, 0.0004),
        (4, 0, 0, 0, 1.938, 3.60, -0.145, 0.0401),
        (3, 0, 2, 0, -0.330, -0.04, 0.000, 0.0000)], True, True),
]
# What both generated headers open with, after their comments.
HEADER_OPENING = ["#pragma once", "", "#include <array>", "", "#include \"series/moon_rows.h\"", "",
                  "namespace umbro::series {", ""]
DECIMALS = (3, 3, 3, 4)      # cLon, cArgLat, cIncl, cPar
# Weights that put the three components on one scale when rows are ranked, from the rms
# budget: longitude 1.5", latitude 0.6", distance 6 km (beyond the fixed -10.3 km).
SCALE_LON, SCALE_LAT, SCALE_KM = 1.5, 0.6, 6.0
KM_PER_PARALLAX_ARCSEC = 384400.0 / 3422.7
RIDGE_PER_EPOCH = 1e-4       # the gentle pull of the latitude coefficients
GAUSS_NEWTON_STEPS = 4
ROWS_PER_ROUND = 4            # rows added per round of the forward selection


class Problem:
    """Reference positions, series arguments and the fixed part of the model at the epochs."""

    def __init__(self, t):
        self.t = t
        self.lon, self.lat, self.dist = ref.reference_of_date("moon", "geo", t)
        self.m = ms.MoonArguments(t)
        self.lat_arcsec = self.lat * ms.TRUE_ARCSEC_PER_RAD
        self.parallax_sum = (ms.SERIES_ARCSEC_PER_RAD / (self.dist * ms.EARTH_RADII_PER_AU)
                             / ms.PARALLAX_FACTOR - ms.PARALLAX_START)

    def terms(self, rows):
        """X (N, k) and Y (N, k) of the index rows."""
        z = np.stack([self.m.term(*row[:4]) for row in rows], axis=1)
        return z.real, z.imag

    def lon_target(self, sum_lon):
        """What the longitude sum still has to supply, series arcseconds."""
        zero = [np.zeros_like(self.t)] * 3
        lon0, _, _ = ms.assemble(self.m, sum_lon, *zero)
        return (ref.wrap_pi(self.lon - lon0) * ms.SERIES_ARCSEC_PER_RAD * ms.TURN / ms.FULL_TURN)

    def lat_model(self, sum_arg_lat, sum_incl):
        """Latitude in arcseconds, and its derivatives by the two sums."""
        m = self.m
        s = m.args[2] + sum_arg_lat / ms.SERIES_ARCSEC_PER_RAD
        amp = (ms.LAT_AMPLITUDE + sum_incl) * m.f3
        lat = amp * np.sin(s) + ms.LAT_THIRD_HARMONIC * np.sin(3 * s) + m.latitude_sum()
        d_arg = (amp * np.cos(s) + 3 * ms.LAT_THIRD_HARMONIC * np.cos(3 * s)) \
            / ms.SERIES_ARCSEC_PER_RAD
        return lat, d_arg, m.f3 * np.sin(s)


def fit_latitude(prob, x, y, fixed_sums, prior_arg, decimals=None):
    """Gauss-Newton fit of (cArgLat, cIncl) of the open rows; rounds at the end if decimals."""
    k = x.shape[1]
    n = len(prob.t)
    c = np.concatenate([prior_arg, np.zeros(k)])
    prior = c.copy()
    for step in range(GAUSS_NEWTON_STEPS + 1):
        sum_arg = fixed_sums[1] + y @ c[:k]
        sum_incl = fixed_sums[2] + x @ c[k:]
        lat, d_arg, d_incl = prob.lat_model(sum_arg, sum_incl)
        resid = prob.lat_arcsec - lat
        jac = np.concatenate([d_arg[:, None] * y, d_incl[:, None] * x], axis=1)
        # min |resid - J (c' - c)|^2 + ridge |c' - prior|^2
        g, b = fitlib.normal_equations(jac, resid + jac @ c, RIDGE_PER_EPOCH * n, prior)
        if step == GAUSS_NEWTON_STEPS and decimals is not None:
            return fitlib.round_sequentially(g, b, decimals)
        c = np.linalg.solve(g, b)
    return c


def candidate_gains(prob, cx, cy, chosen_idx, fixed_sums, weights):
    """How much each candidate would lower the weighted squared residual (longitude, latitude
    and distance on one scale) of a fit on the rows chosen so far."""
    x, y = cx[:, chosen_idx], cy[:, chosen_idx]
    k = len(chosen_idx)
    c_lon = np.linalg.lstsq(y, prob.lon_target(fixed_sums[0]), rcond=None)[0] if k else []
    c_par = np.linalg.lstsq(x, prob.parallax_sum - fixed_sums[3], rcond=None)[0] if k else []
    r_lon = prob.lon_target(fixed_sums[0]) - (y @ c_lon if k else 0)
    r_par = prob.parallax_sum - fixed_sums[3] - (x @ c_par if k else 0)
    c_lat = fit_latitude(prob, x, y, fixed_sums, np.asarray(c_lon)) if k else np.zeros(0)
    sum_arg = fixed_sums[1] + (y @ c_lat[:k] if k else 0)
    sum_incl = fixed_sums[2] + (x @ c_lat[k:] if k else 0)
    lat, d_arg, d_incl = prob.lat_model(sum_arg, sum_incl)
    r_lat = prob.lat_arcsec - lat
    gain = weights[0] * (cy.T @ r_lon) ** 2 / np.sum(cy * cy, axis=0)
    gain += weights[2] * (cx.T @ r_par) ** 2 / np.sum(cx * cx, axis=0)
    ja, ji = d_arg[:, None] * cy, d_incl[:, None] * cx
    baa, bii, bai = np.sum(ja * ja, 0), np.sum(ji * ji, 0), np.sum(ja * ji, 0)
    va, vi = ja.T @ r_lat, ji.T @ r_lat
    det = baa * bii - bai ** 2
    gain += weights[1] * (bii * va ** 2 - 2 * bai * va * vi + baa * vi ** 2) / det
    return gain


def missing_ends(tables):
    """Per table, the (index, value) ends of its ranges that no row of it reaches."""
    out = []
    for (_, _, ranges, fixed, _, _), rows in zip(TABLES, tables):
        ends = {(j, v) for j, (lo, hi) in enumerate(ranges) for v in (lo, hi)}
        out.append(ends - {(j, r[j]) for r in fixed + rows for j in range(4)})
    return out


def pins_for(missing, cands, gain, pinned):
    """Adds to pinned (candidate indexes per table) the most significant candidate inside a
    table's ranges at each of its missing ends."""
    taken = {i for pins in pinned for i in pins}
    for t, ((name, _, ranges, _, _, _), ends) in enumerate(zip(TABLES, missing)):
        for j, end in sorted(ends):
            if any(cands[i][j] == end for i in pinned[t]):
                continue
            at_end = [i for i, c in enumerate(cands)
                      if i not in taken and c[j] == end and fitlib.in_ranges(c, ranges)]
            best = max(at_end, key=lambda i: gain[i])
            pinned[t].append(best)
            taken.add(best)
            print("%s: pinned %s to reach index %d = %d" % (name, cands[best], j, end))


def select_rows(prob, fixed_rows):
    """Chooses the open rows of all tables together by forward selection: each round adds the
    candidates that would lower the weighted squared residual most (longitude, latitude and
    distance on one scale), as far as some table whose index ranges hold them has room, and
    refits all chosen rows."""
    taken = {fitlib.canonical(r[:4]) for r in fixed_rows}
    pool = {}
    for _, _, ranges, _, _, _ in TABLES:
        # Only even multiples of F: the longitude and the parallax have no terms odd in F
        # (those belong to the latitude, whose own rows are fixed).
        for row in fitlib.candidates(ranges, keep=lambda r: r[2] % 2 == 0):
            key = fitlib.canonical(row)
            if key not in taken and key not in pool:
                pool[key] = row
    cands = list(pool.values())
    cx, cy = prob.terms(cands)
    fixed_sums = ms.sums_from_rows(prob.m, fixed_rows)
    weights = (1 / SCALE_LON ** 2, 1 / SCALE_LAT ** 2, (KM_PER_PARALLAX_ARCSEC / SCALE_KM) ** 2)
    # A table whose chosen rows leave an end of one of its ranges unreached gets the best
    # candidate at that end pinned to it, and the choice is made again.
    pinned = [[] for _ in TABLES]
    while True:
        chosen, gain = choose(prob, cands, cx, cy, fixed_sums, weights, pinned)
        missing = missing_ends(chosen)
        if not any(missing):
            break
        pins_for(missing, cands, gain, pinned)
    for (name, count, _, fixed, _, _), picked in zip(TABLES, chosen):
        print("%s: %d rows chosen of %d open" % (name, len(picked), count - len(fixed)))
    return chosen


def choose(prob, cands, cx, cy, fixed_sums, weights, pinned):
    """Forward selection around the pinned candidates; returns the rows per table and what
    each candidate left out would still gain."""
    slots = [(name, count - len(fixed) - len(pins), ranges)
             for (name, count, ranges, fixed, _, _), pins in zip(TABLES, pinned)]
    pinned_set = {j for pins in pinned for j in pins}
    total = sum(s[1] for s in slots) + len(pinned_set)
    chosen_idx = sorted(pinned_set)
    while len(chosen_idx) < total:
        gain = candidate_gains(prob, cx, cy, chosen_idx, fixed_sums, weights)
        gain[chosen_idx] = -1
        added = 0
        for i in np.argsort(-gain):
            if gain[i] < 0 or added == ROWS_PER_ROUND:
                break
            trial = [cands[j] for j in chosen_idx if j not in pinned_set] + [cands[i]]
            placed = fitlib.assign_to_slots(trial, slots)
            if sum(len(p) for p in placed) == len(trial):
                chosen_idx.append(int(i))
                added += 1
            else:
                gain[i] = -1
        if not added:
            break
    chosen = fitlib.assign_to_slots([cands[j] for j in chosen_idx if j not in pinned_set],
                                    slots)
    gain = candidate_gains(prob, cx, cy, chosen_idx, fixed_sums, weights)
    gain[chosen_idx] = -1
    return [[cands[j] for j in pins] + picked for pins, picked in zip(pinned, chosen)], gain


def fit_coefficients(prob, fixed_rows, open_rows):
    """Fits and rounds cLon, cPar, then cArgLat, cIncl of the open rows."""
    fixed_sums = ms.sums_from_rows(prob.m, fixed_rows)
    x, y = prob.terms(open_rows)
    k = len(open_rows)
    g, b = fitlib.normal_equations(y, prob.lon_target(fixed_sums[0]))
    c_lon = fitlib.round_sequentially(g, b, [DECIMALS[0]] * k)
    g, b = fitlib.normal_equations(x, prob.parallax_sum - fixed_sums[3])
    c_par = fitlib.round_sequentially(g, b, [DECIMALS[3]] * k)
    c_lat = fit_latitude(prob, x, y, fixed_sums, c_lon,
                         decimals=[DECIMALS[1]] * k + [DECIMALS[2]] * k)
    return [tuple(r) + (c_lon[i], c_lat[i], c_lat[k + i], c_par[i])
            for i, r in enumerate(open_rows)]


def order_table(fixed, open_rows, pin_first, pin_last):
    """Rows of one table in their order: the fixed ones keep theirs; groups of equal (p, q, r)
    follow the order in which the fixed rows name them, then by size of the multiples; inside
    a group s falls."""
    first = [fixed[0]] if pin_first else []
    last = [fixed[-1]] if pin_last else []
    middle = fixed[len(first):len(fixed) - len(last)] + open_rows
    groups = []
    for r in fixed:
        if r[:3] not in groups:
            groups.append(r[:3])

    def key(r):
        g = r[:3]
        rank = groups.index(g) if g in groups else len(groups)
        return (rank, sum(abs(v) for v in g), g[0], abs(g[1]), g[1] < 0, abs(g[2]), g[2] < 0,
                -r[3])
    rows = first + sorted(middle, key=key) + last
    kept = [r for r in rows if r in fixed]
    assert kept == fixed, "the fixed rows must keep their order"
    return rows


def report(label, t, lon, lat, dist, rows):
    mlon, mlat, mdist = ms.evaluate(t, rows)
    dl = ref.wrap_pi(mlon - lon) * ref.ARCSEC_PER_RAD
    db = (mlat - lat) * ref.ARCSEC_PER_RAD
    dr = (mdist - dist) * ref.KM_PER_AU
    out = "%-34s lon %5.2f\" rms %5.2f\" max  lat %5.2f\" rms %5.2f\" max  dist %5.1f km rms " \
          "%5.1f km max (mean %+.1f km)" % ((label,) + fitlib.stats(dl) + fitlib.stats(db)
                                            + fitlib.stats(dr) + (float(np.mean(dr)),))
    print(out)
    return out


def format_row(r):
    p, q, r_, s, c_lon, c_arg, c_incl, c_par = r
    return "    {%d, %d, %d, %d, %.3fL, %.3fL, %.3fL, %.4fL}," % (
        p, q, r_, s, c_lon + 0.0, c_arg + 0.0, c_incl + 0.0, c_par + 0.0)


def tables_text(tables, n_epochs, summary):
    """The generated header of the three solar tables."""
    lines = [
        "// Generated by %s from %s and JPL DE431 (Swiss Ephemeris files, geometric, mean "
        "ecliptic and equinox of date), %d random epochs 1900-2100; do not edit by hand." %
        (TOOL_NAME, STRUCTURE_NAME, n_epochs),
        "// Fit residuals against tests/data/moon_geo.txt:"]
    lines += ["//   %s" % line.strip() for line in summary]
    lines += [
        "// Rows (p, q, r, s, cLon, cArgLat, cIncl, cPar): multiples of l, l', F, D; arcseconds."]
    lines += HEADER_OPENING
    for (name, count, _, _, _, _), rows in zip(TABLES, tables):
        lines.append("inline constexpr std::array<MoonSolarRow, %d> %s = {{" % (count, name))
        lines += [format_row(r) for r in rows]
        lines += ["}};", ""]
    lines.append("}  // namespace umbro::series")
    return "\n".join(lines) + "\n"


def turn_polynomial(c):
    return "{" + ", ".join(literal(v) for v in (tuple(c) + (0.0,) * (3 - len(c)))) + "}"


def array_lines(comment, element, name, items):
    """A commented constant std::array of rendered items."""
    return ["", "// " + comment,
            "inline constexpr std::array<%s, %d> %s = {{" % (element, len(items), name)] + \
        ["    %s," % item for item in items] + ["}};"]


def fixed_text():
    """The generated header of the fixed parts of the theory, from tools/data/fit/moonseries.py."""
    sine_term = lambda a, c0, c1: "{%s, %s}" % (literal(a), turn_polynomial((c0, c1)))  # noqa
    lines = [
        "// Generated by %s from %s; do not edit by hand." % (TOOL_NAME, STRUCTURE_NAME),
        "// The fixed parts of the Moon's theory: its constants, mean arguments, long-period",
        "// corrections, factors, latitude and planetary terms. The three solar tables are",
        "// fitted and live in moon_tables.h."]
    lines += HEADER_OPENING + [
        "// A quantity c0 + c1 T + c2 T^2 in revolutions (T in Julian centuries since J2000).",
        "struct MoonTurnPolynomial {",
        "  Real c0, c1, c2;",
        "};",
        "",
        "// A term: amplitude times the sine of an argument in revolutions.",
        "struct MoonSineTerm {",
        "  Real amplitude;",
        "  MoonTurnPolynomial arg;",
        "};",
        "",
        "inline constexpr Real MoonTurn = %s;  // the turn this theory was built with" %
        literal(ms.TURN),
        "inline constexpr Real MoonArcsecPerRadian = %s;" % literal(ms.SERIES_ARCSEC_PER_RAD),
        "inline constexpr Real MoonParallaxStart = %s;  // constant part of the parallax, "
        "arcseconds" % literal(ms.PARALLAX_START),
        "inline constexpr Real MoonParallaxFactor = %s;" % literal(ms.PARALLAX_FACTOR),
        "inline constexpr Real MoonEarthRadiiPerAU = %s;" % literal(ms.EARTH_RADII_PER_AU),
        "inline constexpr Real MoonLatitudeAmplitude = %s;  // arcseconds, times sin S" %
        literal(ms.LAT_AMPLITUDE),
        "inline constexpr Real MoonLatitudeThirdHarmonic = %s;  // arcseconds, times sin 3S" %
        literal(ms.LAT_THIRD_HARMONIC),
        "",
        "// Highest multiple of each argument (1: l, 2: l', 3: F, 4: D) and their factors: l's,",
        "// l''s at T = 0 and per century, F's at DIncl = 0 and per unit of DIncl; D's is 1.",
        "inline constexpr int MoonHighestMultiple[4] = {%s};" %
        ", ".join(str(k) for k in ms.HIGHEST_MULTIPLE),
        "inline constexpr Real MoonAnomFactor = %s;" % literal(ms.MOON_ANOM_FACTOR),
        "inline constexpr Real SunAnomFactor0 = %s, SunAnomFactorRate = %s;" %
        tuple(literal(v) for v in ms.SUN_ANOM_FACTOR),
        "inline constexpr Real ArgLatFactor0 = %s, ArgLatFactorPerDIncl = %s;" %
        tuple(literal(v) for v in ms.ARG_LAT_FACTOR)]
    lines += array_lines("Mean longitude, l, l', F, D in this order.", "MoonTurnPolynomial",
                         "MoonMeanArgumentRows", [turn_polynomial(c) for c in ms.MEAN_ARGUMENTS])
    lines += array_lines("The seven long-period arguments S1..S7 (revolutions: c0 + c1 T).",
                         "MoonTurnPolynomial", "MoonLongPeriodArgs",
                         [turn_polynomial(c) for c in ms.LONG_PERIOD_ARGS])
    lines += ["",
              "// Amplitudes (arcseconds) of sin S1..S7 in the corrections of the mean "
              "longitude, l, l', F.",
              "inline constexpr Real MoonLongPeriodAmplitudes[%d][%d] = {" %
              (len(ms.LONG_PERIOD_AMPLITUDES), len(ms.LONG_PERIOD_ARGS))]
    lines += ["    {%s}," % ", ".join(literal(v) for v in a) for a in ms.LONG_PERIOD_AMPLITUDES]
    lines += ["};"]
    lines += array_lines("The latitude factor's long-period correction: amplitude (pure number) "
                         "and argument.", "MoonSineTerm", "MoonInclinationTerms",
                         [sine_term(*t) for t in ms.INCLINATION_TERMS])
    lines += array_lines("Additive latitude terms, all rows in their order.", "MoonLatitudeRow",
                         "MoonLatitudeRows", ["{%d, %d, %d, %d, %s}" % (p, q, r, s_, literal(c))
                                              for p, q, r, s_, c in ms.LATITUDE_ROWS])
    lines += array_lines("Planetary terms in longitude: amplitude (arcseconds) and argument.",
                         "MoonSineTerm", "MoonPlanetaryRows",
                         [sine_term(*t) for t in ms.PLANETARY_TERMS])
    lines += ["", "}  // namespace umbro::series"]
    return "\n".join(lines) + "\n"


def put(path, text, check):
    """Writes text to path, or (check) tells whether the committed file holds exactly it."""
    name = os.path.relpath(path, ref.REPO)
    if not check:
        with open(path, "w") as f:
            f.write(text)
        print("wrote", name)
        return True
    with open(path) as f:
        same = f.read() == text
    print("%s: %s" % (name, "the same" if same else "DIFFERS"))
    return same


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--epochs", type=int, default=20000)
    ap.add_argument("--dry-run", action="store_true", help="fit and report, write nothing")
    ap.add_argument("--check", action="store_true",
                    help="write nothing; exit with status 1 unless both headers come out "
                         "byte for byte as committed")
    args = ap.parse_args()

    t = np.random.default_rng(SEED).uniform(-1.0, 1.0, args.epochs)
    prob = Problem(t)
    fixed_rows = [r for table in TABLES for r in table[3]]
    chosen = select_rows(prob, fixed_rows)
    fitted = fit_coefficients(prob, fixed_rows, [r for rs in chosen for r in rs])
    tables, i = [], 0
    for (name, count, _, fixed, pin_first, pin_last), picked in zip(TABLES, chosen):
        tables.append(order_table(fixed, fitted[i:i + len(picked)], pin_first, pin_last))
        i += len(picked)
        assert len(tables[-1]) == count
    rows = [r for tab in tables for r in tab]

    print("residuals, series minus DE431:")
    report("fit epochs (1900-2100)", t, prob.lon, prob.lat, prob.dist, rows)
    _, data = ref.read_reference(os.path.join(ref.DATA_DIR, "moon_geo.txt"))
    inner = np.abs(data[:, 0]) <= 1.0
    summary = [report("test data 1900-2100", *data[inner].T, rows),
               report("test data 1700-2300", *data.T, rows)]
    lon0, lat0, dist0 = ms.evaluate(np.array([0.0]), rows)
    print("T = 0: L %.6f rad  B %.6f rad  R %.8f AU" % (lon0[0], lat0[0], dist0[0]))
    if args.dry_run:
        return
    same = [put(OUTPUT, tables_text(tables, args.epochs, summary), args.check),
            put(FIXED_OUTPUT, fixed_text(), args.check)]
    sys.exit(0 if all(same) else 1)


if __name__ == "__main__":
    main()
