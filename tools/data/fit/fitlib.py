"""Generic pieces of the coefficient fits: candidate rows inside index ranges, least squares
on normal equations with coefficients held fixed, rounding one coefficient at a time with a
refit of the others, and residual statistics. Series-specific models live in their drivers.
"""
import itertools
from decimal import Decimal

import numpy as np


def canonical(row):
    """A frequency and its negative are one term: the key is the larger of the two tuples."""
    neg = tuple(-k for k in row)
    return max(tuple(row), neg)


def candidates(ranges, keep=lambda row: True):
    """All index rows (tuples) with each index inside its (low, high) range, except the zero
    row, filtered by keep."""
    out = []
    for row in itertools.product(*[range(lo, hi + 1) for lo, hi in ranges]):
        if any(row) and keep(row):
            out.append(row)
    return out


def in_ranges(row, ranges):
    return all(lo <= k <= hi for k, (lo, hi) in zip(row, ranges))


def normal_equations(a, y, ridge=0.0, prior=None):
    """G c = b for min |y - a c|^2 + ridge |c - prior|^2."""
    g = a.T @ a
    b = a.T @ y
    if ridge:
        g = g + ridge * np.eye(g.shape[0])
        if prior is not None:
            b = b + ridge * prior
    return g, b


def solve_with_fixed(g, b, fixed):
    """Solves G c = b for the coefficients not in fixed (dict index -> value)."""
    n = len(b)
    c = np.zeros(n)
    for i, v in fixed.items():
        c[i] = v
    free = np.array([i for i in range(n) if i not in fixed], dtype=int)
    if len(free):
        fixed_idx = np.array(sorted(fixed), dtype=int)
        rhs = b[free]
        if len(fixed_idx):
            rhs = rhs - g[np.ix_(free, fixed_idx)] @ c[fixed_idx]
        c[free] = np.linalg.solve(g[np.ix_(free, free)], rhs)
    return c


def round_sequentially(g, b, decimals):
    """Rounds the least-squares solution one coefficient at a time (largest first), each time
    refitting the coefficients not yet rounded; a rounded value is never changed again.
    decimals: one entry per coefficient."""
    fixed = {}
    c = solve_with_fixed(g, b, fixed)
    while len(fixed) < len(b):
        free = [i for i in range(len(b)) if i not in fixed]
        i = max(free, key=lambda k: abs(c[k]))
        fixed[i] = round(float(c[i]), decimals[i])
        c = solve_with_fixed(g, b, fixed)
    return c


def stats(x):
    """(rms, max |x|)."""
    x = np.asarray(x)
    return float(np.sqrt(np.mean(x * x))), float(np.max(np.abs(x)))


def assign_to_slots(ranked, slots):
    """Chooses rows for several tables at once. ranked: index rows, most significant first;
    slots: (name, free places, index ranges) per table. A row is taken if all rows taken so
    far and it can still be placed, each in a table whose ranges hold it (rows already taken
    may move to another table to make room): greedy on a transversal matroid, so the total
    significance taken is the largest possible. Returns one list of rows per table."""
    place = {}                      # row -> table index

    def fits(row, j):
        return in_ranges(row, slots[j][2])

    def augment(row, seen):
        for j in range(len(slots)):
            if not fits(row, j) or j in seen:
                continue
            seen.add(j)
            members = [r for r, k in place.items() if k == j]
            if len(members) < slots[j][1]:
                place[row] = j
                return True
            for other in members:
                del place[other]
                place[row] = j
                if augment(other, seen):
                    return True
                del place[row]
                place[other] = j
        return False

    total = sum(s[1] for s in slots)
    for row in ranked:
        if len(place) == total:
            break
        augment(row, set())
    return [[r for r in ranked if place.get(r) == j] for j in range(len(slots))]


def literal(v):
    """A constant for generated C++ as it is written in a description (Python's shortest
    round trip, without an exponent), as a long double literal."""
    return format(Decimal(repr(float(v))), "f") + "L"
