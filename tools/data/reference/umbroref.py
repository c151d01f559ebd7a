"""Reference-ephemeris helpers shared by the reference generator and the fitting tools.

Frames: the library answers in Cartesian AU referred to the mean equator and equinox of
J2000. The series work in the mean ecliptic and equinox of the date. We go from one to the
other exactly as the program's driver comes back: rotate the equator into the ecliptic of
J2000 with the program's obliquity of J2000 (23.43929111 deg), then apply the inverse
(transpose) of the program's PrecessionMatrix(T, 0), which is the matrix the driver uses to
carry a series position from the date back to J2000.

Run with Debian's /usr/bin/python3 (numpy comes from Debian).
"""
import os
import subprocess

import numpy as np

ARCSEC = 4.84813681109536e-06          # one arcsecond in radians
ARCSEC_PER_RAD = 206264.80624709636
KM_PER_AU = 149597870.7
JD_J2000 = 2451545.0
DAYS_PER_CENTURY = 36525.0
OBLIQUITY_J2000_DEG = 23.43929111           # the program's Obliquity(0)
OBLIQUITY_J2000 = np.radians(OBLIQUITY_J2000_DEG)

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
DATA_DIR = os.path.join(REPO, "tests", "data")
SWE_TOOL = os.environ.get("UMBRO_SWE_POSITIONS",
                          os.path.join(REPO, "build-tools", "swe_positions"))

PLANETS = ["mercury", "venus", "mars", "jupiter", "saturn", "uranus", "neptune", "pluto"]


def precession_matrix(t1, t2):
    """The program's PrecessionMatrix(T1, T2): 3x3 array turning ecliptic Cartesian
    coordinates of the mean equinox of T1 into those of T2 (T in Julian centuries)."""
    dt = t2 - t1
    big_pi = np.radians(174.876383889 + ((3289.4789 + 0.60622 * t1) * t1
                                         + (-869.8089 - 0.50491 * t1 + 0.03536 * dt) * dt)
                        / 3600.0)
    pi_a = ((47.0029 - (0.06603 - 0.000598 * t1) * t1)
            + (-0.03302 + 0.000598 * t1 + 0.00006 * dt) * dt) * dt * ARCSEC
    p_a = ((5029.0966 + (2.22226 - 0.000042 * t1) * t1)
           + (1.11113 - 0.000042 * t1 - 0.000006 * dt) * dt) * dt * ARCSEC
    c1, s1 = np.cos(big_pi + p_a), np.sin(big_pi + p_a)
    c2, s2 = np.cos(pi_a), np.sin(pi_a)
    c3, s3 = np.cos(big_pi), np.sin(big_pi)
    return np.array([[c1 * c3 + s1 * c2 * s3, c1 * s3 - s1 * c2 * c3, -s1 * s2],
                     [s1 * c3 - c1 * c2 * s3, s1 * s3 + c1 * c2 * c3, c1 * s2],
                     [s2 * s3, -s2 * c3, c2]])


def equatorial_j2000_to_ecliptic_j2000(xyz):
    """(n, 3) equatorial J2000 -> ecliptic J2000 with the program's obliquity."""
    c, s = np.cos(OBLIQUITY_J2000), np.sin(OBLIQUITY_J2000)
    x, y, z = xyz[:, 0], xyz[:, 1], xyz[:, 2]
    return np.stack([x, c * y + s * z, -s * y + c * z], axis=1)


def ecliptic_j2000_to_date(xyz, t):
    """(n, 3) ecliptic J2000 -> ecliptic of each date t[i] (inverse of PrecessionMatrix(t, 0))."""
    out = np.empty_like(xyz)
    for i, ti in enumerate(t):
        out[i] = precession_matrix(ti, 0.0).T @ xyz[i]
    return out


def cartesian_to_polar(xyz):
    """(n, 3) -> L in [0, 2 pi), B, R (radians, radians, same unit as xyz)."""
    x, y, z = xyz[:, 0], xyz[:, 1], xyz[:, 2]
    lon = np.mod(np.arctan2(y, x), 2 * np.pi)
    lat = np.arctan2(z, np.hypot(x, y))
    return lon, lat, np.sqrt(x * x + y * y + z * z)


def build_swe_program(source, target):
    """Compiles a small C reader of this folder against libswe into target, once."""
    if os.path.exists(target):
        return
    os.makedirs(os.path.dirname(target), exist_ok=True)
    subprocess.run(["cc", "-O2", "-o", target, os.path.join(HERE, source), "-lswe", "-lm"],
                   check=True)


def build_reader():
    """Compiles swe_positions.c next to the repository's other build folders, once."""
    build_swe_program("swe_positions.c", SWE_TOOL)


def swe_equatorial_j2000(body, centre, t):
    """Geometric positions from the Swiss Ephemeris files (DE431): (n, 3) equatorial J2000, AU.
    body: 'sun', 'moon' or a planet; centre: 'geo' or 'helio'; t: Julian centuries of TT."""
    build_reader()
    jd = JD_J2000 + DAYS_PER_CENTURY * np.asarray(t, dtype=float)
    text = "\n".join("%.9f" % v for v in jd) + "\n"
    out = subprocess.run([SWE_TOOL, body, centre], input=text, capture_output=True,
                         text=True, check=True).stdout
    rows = np.array([[float(v) for v in line.split()] for line in out.splitlines()])
    return rows[:, 1:4]


def reference_of_date(body, centre, t):
    """L, B (radians, mean ecliptic and equinox of date) and R (AU) from DE431 at T = t."""
    t = np.asarray(t, dtype=float)
    xyz = equatorial_j2000_to_ecliptic_j2000(swe_equatorial_j2000(body, centre, t))
    return cartesian_to_polar(ecliptic_j2000_to_date(xyz, t))


def read_reference(path):
    """Reads a tests/data reference file: returns (first line, array with columns T L B R)."""
    with open(path) as f:
        header = f.readline().rstrip("\n")
    return header, np.loadtxt(path, comments="#")


def wrap_pi(a):
    """Angle difference brought into [-pi, pi)."""
    return np.mod(a + np.pi, 2 * np.pi) - np.pi
