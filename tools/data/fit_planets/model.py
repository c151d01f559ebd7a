"""The planet series evaluated with numpy, term for term as the C++ routines sum them, and
the design columns of their open rows for the fit."""
import numpy as np

from structure import ARG_TURN

TWO_PI = 2.0 * np.pi
ARCSEC_PER_TURN = 1296000.0
ARCSEC_PER_RAD = 206264.80624709636


def frac(x):
    return x - np.trunc(x)


def anomalies(body, t):
    return {n: ARG_TURN * frac(c0 + c1 * t) for n, (c0, c1) in body["anomalies"].items()}


def row_argument(body, blk, k1, k2, m):
    """Argument of a row: K1 times the own anomaly plus the block's perturbing angle."""
    own = k1 * m[body["own"]]
    if blk["fill"] == "jupiter_saturn":
        return own + 2.0 * m[5] + k2 * m[6]
    return own + k2 * m[blk["pert"]]


def combination_sums(body, t, m):
    """Longitude, radius and latitude sums of the combination block (fixed coefficients):
    the angle phi, then phi plus one own anomaly per step."""
    lon = np.zeros_like(t)
    rad = np.zeros_like(t)
    lat = np.zeros_like(t)
    combo = body.get("combination")
    if combo:
        phi = sum(k * m[n] for n, k in combo["angle"].items())
        for i, (lc, ls, rc, rs, bc, bs, lc_rate, ls_rate) in enumerate(combo["steps"]):
            arg = phi + i * m[body["own"]]
            x, y = np.cos(arg), np.sin(arg)
            lon += (lc + lc_rate * t) * x + (ls + ls_rate * t) * y
            rad += rc * x + rs * y
            lat += bc * x + bs * y
    return lon, rad, lat


def extra_longitude(body, t):
    e = body["lon_extra"]
    s = e["const"] + (e["rate"] + e["quad"] * t) * t
    for a, c0, c1 in e["long_period"]:
        s = s + a * np.sin(ARG_TURN * (c0 + c1 * t))
    return s


def assemble(body, t, m, sum_lon, sum_rad, sum_lat):
    """L, B (radians) and R (AU) from the three sums; Pluto's in its fixed 1950 frame."""
    lo = body["lon"]
    arcsec = (lo["rate"] + lo["quad"] * t) * t + sum_lon
    lon = TWO_PI * frac(lo["c0"] + m[body["own"]] / ARG_TURN + arcsec / ARCSEC_PER_TURN)
    r0, r1, r2 = body["rad"]
    rad = r0 + (r1 + r2 * t) * t + sum_rad * body["radius_unit"]
    b0, b1, b2 = body["lat"]
    lat = (b0 + (b1 + b2 * t) * t + sum_lat) / ARCSEC_PER_RAD + np.radians(
        body.get("lat_degrees", 0.0))
    return lon, lat, rad


PLUTO_NODE = 3.044


def pluto_angles(t):
    tt = t + 0.5
    return 0.000228 * tt, (0.0243764 + 0.00000539 * tt) * tt


def pluto_to_date(lon, lat, t):
    inc, prec = pluto_angles(t)
    x = np.cos(lat) * np.cos(PLUTO_NODE - lon)
    y = np.cos(inc) * np.cos(lat) * np.sin(PLUTO_NODE - lon) - np.sin(inc) * np.sin(lat)
    z = np.sin(inc) * np.cos(lat) * np.sin(PLUTO_NODE - lon) + np.cos(inc) * np.sin(lat)
    return (PLUTO_NODE + prec - np.arctan2(y, x)) % TWO_PI, np.arcsin(z)


def pluto_from_date(lon, lat, t):
    """Inverse of pluto_to_date: the ecliptic and equinox of date back to those of 1950."""
    inc, prec = pluto_angles(t)
    u = PLUTO_NODE + prec - lon
    x = np.cos(lat) * np.cos(u)
    y = np.cos(lat) * np.sin(u)
    z = np.sin(lat)
    y1 = np.cos(inc) * y + np.sin(inc) * z
    z1 = -np.sin(inc) * y + np.cos(inc) * z
    return (PLUTO_NODE - np.arctan2(y1, x)) % TWO_PI, np.arcsin(z1)


def sum_rows(body, t, m, tables):
    """Sums of all table rows; tables: block name -> list of row tuples."""
    lon = np.zeros_like(t)
    rad = np.zeros_like(t)
    lat = np.zeros_like(t)
    for blk in body["blocks"]:
        c = s = None
        for k1, k2, p, lc, ls, rc, rs, bc, bs in tables[blk["name"]]:
            if p == 0:
                a = row_argument(body, blk, k1, k2, m)
                c, s = np.cos(a), np.sin(a)
            else:
                c, s = c * t, s * t
            lon += lc * c + ls * s
            rad += rc * c + rs * s
            lat += bc * c + bs * s
    return lon, rad, lat


def position(body, t, tables):
    """L, B, R of date from complete tables (the C++ routine's result)."""
    m = anomalies(body, t)
    lon, rad, lat = sum_rows(body, t, m, tables)
    cl, cr, cb = combination_sums(body, t, m)
    L, B, R = assemble(body, t, m, lon + cl + extra_longitude(body, t), rad + cr, lat + cb)
    if body.get("pluto"):
        L, B = pluto_to_date(L, B, t)
    return L, B, R
