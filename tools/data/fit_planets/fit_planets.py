#!/usr/bin/python3
"""Fits the open rows of the planet series to DE431 and writes src/series/<planet>_tables.h.

Usage: /usr/bin/python3 tools/data/fit_planets/fit_planets.py [planet ...]

For each planet: the given rows stay exactly as they are; the Poisson rows the structure
binds are always present; the remaining rows of each block are chosen greedily by how much
they lower the weighted residual (longitude, latitude and radius, each divided by its target),
then improved by swapping rows within a block. A row may repeat the argument of a given row
(as the seed's own Neptune blocks do): it then corrects that row's coefficients.
The fit is a ridge regression on random epochs over 1610-2390 (wider than the span we test;
Pluto's series, which has no term for Neptune's resonant pull, only over 1900-2100),
against heliocentric positions of date from tools/data/reference (system barycentres from Jupiter
on). Coefficients are rounded one at a time, largest first, and the rest refitted each time.
The committed reference files in tests/data (other epochs) give the reported accuracy.
"""
import argparse
import os
import sys

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
sys.path.insert(0, os.path.join(REPO, "tools", "data", "reference"))
sys.path.insert(0, os.path.join(REPO, "tools", "data", "fit"))
sys.path.insert(0, HERE)

import umbroref as ref  # noqa: E402
from fitlib import literal  # noqa: E402
import model  # noqa: E402
from structure import BODIES  # noqa: E402

FIT_SPAN_INNER = 1.3     # centuries: dense sampling around the span we test hardest
FIT_SPAN_OUTER = 3.9     # centuries: 1610-2390, wider than the 1700-2300 we report
FIT_EPOCHS_INNER = 9000
FIT_EPOCHS_OUTER = 7000
RIDGE = 1e-8             # penalty per squared coefficient, against mean squared residual
# Plausibility: an open coefficient as large as the block's largest given one costs as much
# as a mean squared residual of CAP_WEIGHT times the squared target, which keeps nearly
# collinear pairs (the near-resonances) from trading huge coefficients that cancel inside
# the fitted span.
CAP_WEIGHT = 0.01
SEED = 20260615
SWAP_TRIAL_LIMIT = 20000  # candidate swaps tried after the greedy choice, per pass
COORDS = ("lon", "lat", "rad")


def canonical_key(body, blk, k1, k2):
    """Rows with the same key have the same argument (up to sign)."""
    if blk["fill"] == "jupiter_saturn":
        return ("JS", k1, k2)
    if k2 == 0:
        return ("own", abs(k1))
    if k1 < 0 or (k1 == 0 and k2 < 0):
        k1, k2 = -k1, -k2
    return (blk["pert"], k1, k2)


class Row:
    """One table row: fixed coefficients (given) or open ones (fitted)."""

    def __init__(self, block, k1, k2, p, coeffs=None, place=None, lon_fixed_zero=False):
        self.block, self.k1, self.k2, self.p = block, k1, k2, p
        self.coeffs = list(coeffs) if coeffs is not None else None
        self.place = place
        self.lon_fixed_zero = lon_fixed_zero

    @property
    def given(self):
        return self.coeffs is not None and not self.lon_fixed_zero


def range_ends(blk):
    """The index values a block's rows must reach: both ends of its K1 and its K2 range."""
    return {("k1", blk["k1"][0]), ("k1", blk["k1"][1]), ("k2", blk["k2"][0]),
            ("k2", blk["k2"][1])}


def ends_reached(rows):
    return {e for r in rows if r.p == 0 for e in (("k1", r.k1), ("k2", r.k2))}


def rows_to_reach(missing):
    """Fewest further rows that reach the missing ends (one row reaches a K1 and a K2 end)."""
    return max(sum(1 for e in missing if e[0] == "k1"), sum(1 for e in missing if e[0] == "k2"))


def build_structure(body):
    """Rows bound by the structure and the candidate rows, per block. No candidate repeats
    the argument (up to sign) of a bound row or of another candidate, and none is a constant
    (K1 = K2 = 0): the given rows keep exactly what they contribute, and the constants stay
    those the assembly fixes."""
    used = set()
    fixed, candidates, free = {}, {}, {}
    for blk in body["blocks"]:
        rows = []
        for place, r in blk["given"]:
            rows.append(Row(blk["name"], r[0], r[1], r[2], r[3:], place))
        have = {(r.k1, r.k2, r.p) for r in rows}
        for (k1, k2), top in blk["poisson"].items():
            for p in range(top + 1):
                if (k1, k2, p) not in have:
                    rows.append(Row(blk["name"], k1, k2, p))
                    have.add((k1, k2, p))
        if blk["lon_zero_own"] and (1, 0, 0) not in have:
            rows.append(Row(blk["name"], 1, 0, 0, coeffs=[0.0] * 6, lon_fixed_zero=True))
        for r in rows:
            if r.p == 0:
                used.add(canonical_key(body, blk, r.k1, r.k2))
        fixed[blk["name"]] = rows
        free[blk["name"]] = blk["rows"] - len(rows)
        assert free[blk["name"]] >= 0, blk["name"]
    for blk in body["blocks"]:
        cands = []
        for k1 in range(blk["k1"][0], blk["k1"][1] + 1):
            for k2 in range(blk["k2"][0], blk["k2"][1] + 1):
                key = canonical_key(body, blk, k1, k2)
                if (k1 == 0 and k2 == 0) or key in used:
                    continue
                used.add(key)
                cands.append(Row(blk["name"], k1, k2, 0))
        candidates[blk["name"]] = cands
    return fixed, candidates, free


def block_of(body, name):
    return next(b for b in body["blocks"] if b["name"] == name)


def amplitudes(coeffs):
    """The three amplitudes (longitude, radius, latitude) of a row's cosine-sine pairs."""
    return [float(np.hypot(coeffs[2 * i], coeffs[2 * i + 1])) for i in range(3)]


def row_cap(body, blk_name, k2):
    """The amplitude an open row may not exceed: the block's largest given row of its kind.
    Rows in the own anomaly alone (K2 = 0) are held to the block's largest given row; a
    perturbation row (K2 != 0) to the largest of the block's first and its other given
    perturbation rows (the block's largest perturbation rows are among them; its last row,
    given for its place only, does not count), or to the block's largest given row where
    there are none."""
    given = block_of(body, blk_name)["given"]
    largest = max(max(amplitudes(r[3:])) for _, r in given)
    if k2 == 0:
        return largest
    pert = [max(amplitudes(r[3:])) for place, r in given
            if r[1] != 0 and place in ("first", None)]
    return max(pert) if pert else largest


def fit_epochs(body):
    """Random epochs; Pluto's series, without Neptune's resonant perturbation, is fitted
    over the two centuries it is meant for only."""
    rng = np.random.default_rng(SEED)
    inner, outer = body.get("fit_spans", (FIT_SPAN_INNER, FIT_SPAN_OUTER))
    t = np.concatenate([rng.uniform(-inner, inner, FIT_EPOCHS_INNER),
                        rng.uniform(-outer, outer, FIT_EPOCHS_OUTER)])
    return np.sort(t)


def residual_targets(body, t, lon_ref, lat_ref, rad_ref, fixed_rows):
    """Reference minus the fixed part of the model, in the units of the sums."""
    m = model.anomalies(body, t)
    tables = {name: [(r.k1, r.k2, r.p, *r.coeffs) for r in rows if r.given]
              for name, rows in fixed_rows.items()}
    lon, rad, lat = model.sum_rows(body, t, m, tables)
    cl, cr, cb = model.combination_sums(body, t, m)
    L, B, R = model.assemble(body, t, m, lon + cl + model.extra_longitude(body, t), rad + cr,
                             lat + cb)
    if body.get("pluto"):
        lon_ref, lat_ref = model.pluto_from_date(lon_ref, lat_ref, t)
    return {"lon": ref.wrap_pi(lon_ref - L) * model.ARCSEC_PER_RAD,
            "lat": (lat_ref - B) * model.ARCSEC_PER_RAD,
            "rad": (rad_ref - R) / body["radius_unit"]}


def design(body, t, rows):
    """Two columns (cos, sin) per row."""
    m = model.anomalies(body, t)
    a = np.empty((len(t), 2 * len(rows)))
    for j, r in enumerate(rows):
        arg = model.row_argument(body, block_of(body, r.block), r.k1, r.k2, m)
        tp = t ** r.p
        a[:, 2 * j] = np.cos(arg) * tp
        a[:, 2 * j + 1] = np.sin(arg) * tp
    return a


def solve(gram, h, cols, ridge, fixed_vals=None):
    """Ridge solution on the columns cols (ridge: one penalty per column of the design);
    fixed_vals: {column: value} held constant."""
    cols = list(cols)
    rhs = h[cols].copy()
    if fixed_vals:
        fc = np.array(list(fixed_vals.keys()))
        fv = np.array(list(fixed_vals.values()))
        rhs -= gram[np.ix_(cols, fc)] @ fv
    g = gram[np.ix_(cols, cols)] + np.diag(ridge[cols])
    return np.linalg.solve(g, rhs) if cols else np.zeros(0)


def fit_body(key):
    body = BODIES[key]
    fixed_rows, candidates, free = build_structure(body)
    t = fit_epochs(body)
    lon_ref, lat_ref, rad_ref = ref.reference_of_date(key, "helio", t)
    y = residual_targets(body, t, lon_ref, lat_ref, rad_ref, fixed_rows)
    scale = dict(zip(COORDS, body["targets"]))

    open_rows = [r for rows in fixed_rows.values() for r in rows if not r.given]
    cand_rows = [r for rows in candidates.values() for r in rows]
    all_rows = open_rows + cand_rows
    a = design(body, t, all_rows)
    n = len(t)
    gram = a.T @ a / n
    h = {c: a.T @ y[c] / n for c in COORDS}
    yy = {c: y[c] @ y[c] / n for c in COORDS}
    del a
    ridge = {}
    for c in COORDS:
        caps = np.array([row_cap(body, r.block, r.k2) for r in all_rows for _ in (0, 1)])
        ridge[c] = RIDGE + CAP_WEIGHT * (scale[c] / caps) ** 2

    def columns(rows_idx, coord):
        cols = []
        for j in rows_idx:
            if coord == "lon" and all_rows[j].lon_fixed_zero:
                continue
            cols += [2 * j, 2 * j + 1]
        return cols

    blocks = {blk["name"]: blk for blk in body["blocks"]}
    chosen = list(range(len(open_rows)))

    def missing_ends(name, rows_idx):
        """The ends of a block's ranges that neither its bound rows nor rows_idx reach."""
        rows = fixed_rows[name] + [all_rows[j] for j in rows_idx if all_rows[j].block == name]
        return range_ends(blocks[name]) - ends_reached(rows)

    slots = dict(free)
    remaining = set(range(len(open_rows), len(all_rows)))
    while True:
        # A row may take a place only if the block's other places can still reach both ends
        # of its ranges.
        eligible = [j for j in remaining if slots[all_rows[j].block] > 0 and
                    slots[all_rows[j].block] - 1 >= rows_to_reach(
                        missing_ends(all_rows[j].block, chosen + [j]))]
        if not eligible:
            break
        gains = np.zeros(len(eligible))
        for c in COORDS:
            cols = columns(chosen, c)
            x = solve(gram, h[c], cols, ridge[c])
            ej = np.array(eligible)
            q1 = h[c][2 * ej] - (gram[np.ix_(2 * ej, cols)] @ x if cols else 0)
            q2 = h[c][2 * ej + 1] - (gram[np.ix_(2 * ej + 1, cols)] @ x if cols else 0)
            g11 = gram[2 * ej, 2 * ej] + ridge[c][2 * ej]
            g22 = gram[2 * ej + 1, 2 * ej + 1] + ridge[c][2 * ej + 1]
            g12 = gram[2 * ej, 2 * ej + 1]
            det = g11 * g22 - g12 * g12
            gains += (g22 * q1 * q1 - 2 * g12 * q1 * q2 + g11 * q2 * q2) / det / scale[c] ** 2
        best = eligible[int(np.argmax(gains))]
        chosen.append(best)
        remaining.discard(best)
        slots[all_rows[best].block] -= 1
    for name in blocks:
        assert slots[name] == 0 and not missing_ends(name, chosen), name

    def cost(rows_idx):
        """Weighted mean squared residual of a ridge fit on the given rows."""
        total = 0.0
        for c in COORDS:
            cols = columns(rows_idx, c)
            x = solve(gram, h[c], cols, ridge[c])
            total += (yy[c] - h[c][cols] @ x) / scale[c] ** 2
        return total

    # Swap pass: replace a chosen row by an unchosen one of the same block while that lowers
    # the weighted residual (only where the number of trials stays small).
    fixed_count = len(open_rows)
    trials = sum(1 for i in chosen[fixed_count:] for j in remaining
                 if all_rows[j].block == all_rows[i].block)
    print(f"  swap trials per pass: {trials}")
    if trials <= SWAP_TRIAL_LIMIT:
        best_cost = cost(chosen)
        improved = True
        while improved:
            improved = False
            for i in range(fixed_count, len(chosen)):
                for j in sorted(remaining):
                    if all_rows[j].block != all_rows[chosen[i]].block:
                        continue
                    trial = chosen[:i] + [j] + chosen[i + 1:]
                    if missing_ends(all_rows[j].block, trial):
                        continue
                    c_trial = cost(trial)
                    if c_trial < best_cost * (1 - 1e-4):
                        remaining.add(chosen[i])
                        remaining.discard(j)
                        chosen, best_cost, improved = trial, c_trial, True

    # Every fitted row stays within the block's largest given one of its kind: each
    # coefficient within 1/sqrt(2) of that amplitude.
    step = 10.0 ** -body["decimals"]
    col_cap = np.array([row_cap(body, r.block, r.k2) / np.sqrt(2)
                        for r in all_rows for _ in (0, 1)])
    values = {}
    for c in COORDS:
        cols = columns(chosen, c)
        fixed_vals = {}
        free_cols = list(cols)
        while free_cols:
            x = solve(gram, h[c], free_cols, ridge[c], fixed_vals)
            weight = np.abs(x) * np.sqrt(np.diag(gram)[free_cols])
            i = int(np.argmax(weight))
            cap = np.floor(col_cap[free_cols[i]] / step) * step
            fixed_vals[free_cols[i]] = round(min(max(x[i], -cap), cap) / step) * step
            del free_cols[i]
        values[c] = fixed_vals
        fv = np.array([fixed_vals[k] for k in cols])
        gsub = gram[np.ix_(cols, cols)]
        ms = yy[c] - 2 * h[c][cols] @ fv + fv @ gsub @ fv
        print(f"  {c}: fit rms {np.sqrt(max(ms, 0)):.3f}")

    for j in chosen:
        r = all_rows[j]
        get = lambda c, k: values[c].get(2 * j + k, 0.0)  # noqa: E731
        r.coeffs = [get("lon", 0), get("lon", 1), get("rad", 0), get("rad", 1),
                    get("lat", 0), get("lat", 1)]
        if r in cand_rows:
            fixed_rows[r.block].append(r)
    return body, fixed_rows


def ordered_rows(rows):
    """Table order: the first row, then own-anomaly rows by K1, then the others by K1 and
    falling K2, each Poisson row behind its base; the last row; rows with a set place."""
    first = [r for r in rows if r.place == "first"]
    last = [r for r in rows if r.place == "last"]
    placed = [r for r in rows if isinstance(r.place, int)]
    rest = [r for r in rows if r.place is None]
    rest.sort(key=lambda r: (r.k2 != 0, r.k1, -r.k2, r.p))
    out = first + rest
    # Poisson rows belong behind their base even if the base is the first row.
    out.sort(key=lambda r: (r.place != "first" and not (r.k1 == first[0].k1 and
                                                         r.k2 == first[0].k2)))
    for r in placed:
        out.insert(r.place - 1, r)
        assert out[r.place].p == 0 if r.place < len(out) else True
    return out + last


def check_order(rows):
    for i, r in enumerate(rows):
        if r.p > 0:
            prev = rows[i - 1]
            assert (prev.k1, prev.k2, prev.p) == (r.k1, r.k2, r.p - 1), (r.block, r.k1, r.k2)


def fmt(v, decimals):
    s = f"{v:.{decimals}f}"
    return "0." + "0" * decimals if s.startswith("-") and float(s) == 0 else s


FILLS = {"down": "Down", "from_one": "FromOne", "single2": "TwiceOnly",
         "jupiter_saturn": "JupiterSaturn"}


def series_lines(body):
    """The C++ description of a series beyond its rows: anomalies, blocks, combination,
    long-period terms and the assembly constants."""
    name = body["title"]
    lines = [f"inline constexpr MeanAnomaly {name}Anomalies[] = {{"]
    lines += [f"    {{{n}, {literal(c0)}, {literal(c1)}}},"
              for n, (c0, c1) in body["anomalies"].items()]
    lines += ["};", "", f"inline constexpr SeriesBlock {name}Blocks[] = {{"]
    for blk in body["blocks"]:
        lines.append(f"    {{\"{blk['name']}\", {blk['name']}Rows, {blk['pert']}, "
                     f"PertFill::{FILLS[blk['fill']]}, {blk['lowest']}, "
                     f"{'true' if blk['set_zero'] else 'false'}}},")
    lines += ["};", ""]
    angle = ["0"] * 10
    combo = body.get("combination")
    if combo:
        for n, k in combo["angle"].items():
            angle[n] = str(k)
        lines.append(f"inline constexpr CombinationStep {combo['name']}Steps[] = {{")
        lines += ["    {" + ", ".join(literal(v) for v in step) + "}," for step in combo["steps"]]
        lines += ["};", ""]
    extra = body["lon_extra"]
    if extra["long_period"]:
        lines.append(f"inline constexpr LongPeriod {name}LongPeriod[] = {{")
        lines += ["    {" + ", ".join(literal(v) for v in term) + "},"
                  for term in extra["long_period"]]
        lines += ["};", ""]
    poly = lambda c: "{" + ", ".join(literal(v) for v in c) + "}"  # noqa: E731
    lo = body["lon"]
    lines += [
        f"inline constexpr PlanetSeries {name}Series{{",
        f"    .own = {body['own']},",
        f"    .ownLo = {body['own_range'][0]},",
        f"    .ownHi = {body['own_range'][1]},",
        f"    .pertLo = {body['pert_range'][0]},",
        f"    .pertHi = {body['pert_range'][1]},",
        f"    .anomalies = {name}Anomalies,",
        f"    .blocks = {name}Blocks,",
        f"    .combinationAngle = {{{', '.join(angle)}}},",
        f"    .combination = {combo['name'] + 'Steps' if combo else '{}'},",
        f"    .longPeriod = {name + 'LongPeriod' if extra['long_period'] else '{}'},",
        f"    .lonOffset = {poly((extra['const'], extra['rate'], extra['quad']))},",
        f"    .lonC0 = {literal(lo['c0'])},",
        f"    .lonRate = {literal(lo['rate'])},",
        f"    .lonRate2 = {literal(lo['quad'])},",
        f"    .rad = {poly(body['rad'])},",
        f"    .lat = {poly(body['lat'])},",
        f"    .latDegrees = {literal(body.get('lat_degrees', 0.0))},",
        f"    .radiusUnit = {'1e-5L' if body['radius_unit'] == 1e-5 else '1e-6L'},",
        f"    .lonInDegrees = {'true' if body.get('lon_in_degrees') else 'false'},",
        "};"]
    return lines


def header_text(key, body, tables, residuals):
    """The generated header of a planet: its rows (tables: block name -> ordered row tuples),
    then its description."""
    d = body["decimals"]
    unit = "1e-5 AU" if body["radius_unit"] == 1e-5 else "1e-6 AU"
    lines = [
        "// Generated by tools/data/fit_planets/fit_planets.py from tools/data/fit_planets/structure.py "
        "and JPL DE431 (Swiss Ephemeris files, tools/data/reference), heliocentric of date; "
        "do not edit.",
        f"// Fit residuals against tests/data/{key}_helio.txt (longitude on the sky):"]
    lines += [f"//   {line}" for line in residuals]
    lines += [
        f"// {body['title']}'s series: rows (K1, K2, TPow, LonCos, LonSin, RadCos, RadSin, "
        f"LatCos, LatSin), longitude and latitude in arcseconds, radius in {unit}; then its "
        "anomalies, blocks and assembly constants.",
        "#pragma once", "", '#include "series/planet_series.h"', "",
        "namespace umbro::series::planets {", ""]
    for blk in body["blocks"]:
        lines.append(f"inline constexpr TermRow {blk['name']}Rows[] = {{")
        for r in tables[blk["name"]]:
            nums = ", ".join(fmt(v, d) + "L" for v in r[3:])
            lines.append(f"    {{{r[0]}, {r[1]}, {r[2]}, {nums}}},")
        lines += ["};", ""]
    lines += series_lines(body)
    lines += ["", "}  // namespace umbro::series::planets"]
    return "\n".join(lines) + "\n"


def ordered_tables(body, rows_by_block):
    """Block name -> row tuples in table order, checked against the structure."""
    tables = {}
    for blk in body["blocks"]:
        rows = ordered_rows(rows_by_block[blk["name"]])
        check_order(rows)
        assert len(rows) == blk["rows"], (blk["name"], len(rows))
        tables[blk["name"]] = [(r.k1, r.k2, r.p, *r.coeffs) for r in rows]
    return tables


def residual_lines(key, body, tables):
    """rms and max against the committed reference over 1900-2100 and 1700-2300."""
    _, a = ref.read_reference(os.path.join(ref.DATA_DIR, f"{key}_helio.txt"))
    t = a[:, 0]
    L, B, R = model.position(body, t, tables)
    dl = ref.wrap_pi(a[:, 1] - L) * model.ARCSEC_PER_RAD * np.cos(a[:, 2])
    db = (a[:, 2] - B) * model.ARCSEC_PER_RAD
    dr = (a[:, 3] - R) * 1e6
    lines = []
    for span, label in ((1.0, "1900-2100"), (3.0, "1700-2300")):
        s = np.abs(t) <= span
        rms = lambda v: np.sqrt(np.mean(v[s] ** 2))  # noqa: E731
        mx = lambda v: np.max(np.abs(v[s]))  # noqa: E731
        lines.append(f"{label}: L {rms(dl):.3f}\" rms {mx(dl):.3f}\" max  B {rms(db):.3f}\" rms "
                     f"{mx(db):.3f}\" max  R {rms(dr):.2f} rms {mx(dr):.2f} max (1e-6 AU)")
    return lines


def header_path(key):
    return os.path.join(REPO, "src", "series", f"{key}_tables.h")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("planets", nargs="*", help="planets to fit (default: all)")
    ap.add_argument("--check", action="store_true",
                    help="write nothing; exit with status 1 unless every header comes out "
                         "byte for byte as committed")
    args = ap.parse_args()
    differing = []
    for key in args.planets or list(BODIES):
        print(key, flush=True)
        body, rows = fit_body(key)
        tables = ordered_tables(body, rows)
        residuals = residual_lines(key, body, tables)
        for line in residuals:
            print("  " + line)
        text = header_text(key, body, tables, residuals)
        if args.check:
            with open(header_path(key)) as f:
                same = f.read() == text
            print(f"  {os.path.relpath(header_path(key), REPO)}: "
                  f"{'the same' if same else 'DIFFERS'}")
            if not same:
                differing.append(key)
        else:
            with open(header_path(key), "w") as f:
                f.write(text)
    sys.exit(1 if differing else 0)


if __name__ == "__main__":
    main()
