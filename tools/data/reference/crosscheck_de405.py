#!/usr/bin/python3
"""One-off check of the reference pipeline against a second source: JPL DE405 as casacore
ships it (casacore-data-jpl-de405, 1960-2060), read with python3-casacore and evaluated here
from its Chebyshev records. Both go through the same frame steps (ICRS -> mean J2000 equator
by the IAU 2000 frame bias, J2000 ecliptic, date), so what remains is DE431 against DE405
plus the reading. Prints max and rms differences in L, B (arcseconds) and R (km) per body.
"""
import numpy as np
from casacore.tables import table

import umbroref as ref

DE405_TABLE = "/usr/share/casacore/data/ephemerides/DE405"
KM_PER_AU_DE405 = 149597870.691
MJD_ZERO_JD = 2400000.5
# Where each body's coefficients start in a DE405 record (1-based), how many per
# component, and into how many sub-intervals the 32-day record is cut.
LAYOUT = {"mercury": (3, 14, 4), "venus": (171, 10, 2), "emb": (231, 13, 2),
          "mars": (309, 11, 1), "jupiter": (342, 8, 1), "saturn": (366, 7, 1),
          "uranus": (387, 6, 1), "neptune": (405, 6, 1), "pluto": (423, 6, 1),
          "moon": (441, 13, 8), "sun": (753, 11, 2)}
# ICRS -> mean equator and equinox of J2000 (IAU 2000 frame bias).
FRAME_BIAS = np.array([[1.0, -0.0000000707827974, 0.0000000805621715],
                       [0.0000000707827948, 1.0, 0.0000000330604145],
                       [-0.0000000805621738, -0.0000000330604088, 1.0]])


class De405:
    def __init__(self):
        tab = table(DE405_TABLE, ack=False)
        # Each row holds one record's coefficients (without the record's two dates);
        # it covers dMJD days from the row's MJD.
        self.records = np.array(tab.getcol("x"))
        self.jd_start = np.array(tab.getcol("MJD")) + MJD_ZERO_JD
        keys = tab.getkeywords()
        self.emrat = keys["EMRAT"]
        self.days = keys["dMJD"]

    def body(self, name, jd):
        """Barycentric (Moon: geocentric) position in km, ICRS."""
        start, ncoef, nsub = LAYOUT[name]
        i = np.searchsorted(self.jd_start, jd, side="right") - 1
        rec = self.records[i]
        rec_start = self.jd_start[i]
        span = self.days / nsub
        k = min(int((jd - rec_start) // span), nsub - 1)
        x = 2.0 * (jd - rec_start - k * span) / span - 1.0
        base = start - 3 + k * 3 * ncoef
        coef = rec[base:base + 3 * ncoef].reshape(3, ncoef)
        return np.polynomial.chebyshev.chebval(x, coef.T)

    def earth(self, jd):
        return self.body("emb", jd) - self.body("moon", jd) / (1.0 + self.emrat)


def of_date(xyz_icrs_km, t):
    xyz = (FRAME_BIAS @ np.asarray(xyz_icrs_km).T).T / KM_PER_AU_DE405
    return ref.cartesian_to_polar(
        ref.ecliptic_j2000_to_date(ref.equatorial_j2000_to_ecliptic_j2000(xyz), t))


def main():
    eph = De405()
    rng = np.random.default_rng(7)
    t = rng.uniform(-0.39, 0.59, 500)          # 1961 - 2059
    jd = ref.JD_J2000 + ref.DAYS_PER_CENTURY * t
    cases = [("moon", "geo", lambda j: eph.body("moon", j)),
             ("sun", "geo", lambda j: eph.body("sun", j) - eph.earth(j))]
    for p in ref.PLANETS:
        cases.append((p, "helio", lambda j, p=p: eph.body(p, j) - eph.body("sun", j)))
        cases.append((p, "geo", lambda j, p=p: eph.body(p, j) - eph.earth(j)))
    print("DE431 (Swiss Ephemeris files) minus DE405 (casacore), 500 epochs 1961-2059")
    print("%-14s %10s %10s %10s %10s %10s %10s" %
          ("body", "L max\"", "L rms\"", "B max\"", "B rms\"", "R max km", "R rms km"))
    for name, centre, fn in cases:
        lon1, lat1, r1 = of_date(np.array([fn(j) for j in jd]), t)
        lon2, lat2, r2 = ref.reference_of_date(name, centre, t)
        dl = ref.wrap_pi(lon2 - lon1) * ref.ARCSEC_PER_RAD
        db = (lat2 - lat1) * ref.ARCSEC_PER_RAD
        dr = (r2 - r1) * ref.KM_PER_AU
        stats = [f(np.abs(v)) for v in (dl, db, dr)
                 for f in (np.max, lambda a: np.sqrt(np.mean(a * a)))]
        print("%-14s %10.4f %10.4f %10.4f %10.4f %10.3f %10.3f" % ((name + " " + centre,) + tuple(stats)))


if __name__ == "__main__":
    main()
