#!/usr/bin/python3
"""Writes tests/data/events_de431.txt: rise, transit and set of the Sun, the Moon and planets,
twilights, equinoxes and solstices and the Moon's phases searched on JPL DE431 (the Swiss
Ephemeris files) with ERFA's frames, for the library's event tests.

The same definitions as the library's events: apparent topocentric places without
refraction (light-time; annual aberration, eraAb; IAU 2006/2000A bias-precession-nutation,
eraPnm06a; apparent sidereal time, eraGmst06 plus the equation of the equinoxes eraEe06a,
the program's sidereal time and equinox model; the observer on the ellipsoid a = 6378.14 km,
f = 1/298.257 at height 0, eraGd2gce); the Sun's centre at -0 deg 50', a planet's at -34',
the Moon's upper limb at -34' (semidiameter asin(0.2725076 a / distance)); twilights at
-6, -12, -18 deg; transit at topocentric hour angle 0; seasons and phases on the apparent
longitude of the true equinox of date. TT from UT by the program's own Delta T (the series
probe), which the events' UT hardly depend on. Each event is found on a 30 s grid and
interpolated linearly (an error below 0.01 s); on the days of the Sun's grazing crossings,
with the slowest crossings kept, again on a 1 s grid. Events belong to the local day
[0 h, 24 h) of the clock zone hours ahead of UT.

Each line: kind body lat lon date zone event jd_ut tolerance_s (an event that the day
lacks is written with jd_ut 0 and the word of what the day holds: above / below).
Run with Debian's python3 (numpy, erfa); compiles the small readers first.
"""
import os
import subprocess

import erfa
import numpy as np

import measure_spans as spans
import umbroref as ref

TOOL_NAME = "tools/data/reference/make_event_reference.py"
OUTPUT = os.path.join(ref.DATA_DIR, "events_de431.txt")
A_M, F = 6378140.0, 1 / 298.257
MOON_K = 0.2725076
LIGHT_DAYS_PER_AU = 0.0057755183
GRID_S = 30.0
DEG = np.pi / 180
SUN_H0, PLANET_H0 = -50 / 60 * DEG, -34 / 60 * DEG
TWILIGHTS = [("civil", -6 * DEG), ("nautical", -12 * DEG), ("astronomical", -18 * DEG)]
# Tolerances, seconds of time, written beside each case: the floor the program states (the
# Sun's events 1 s, the Moon's and the planets' 5 s), or what the series' error in position
# makes of it at the event's rate where that is more: at a grazing crossing, where the
# altitude changes slower than the error over the floor, the error divided by the altitude's
# rate.
TOLERANCE = {"sun": 1.0, "moon": 5.0, "planet": 5.0, "season": 1.0, "phase": 5.0}
# The series' error bounds against DE431 that enter the tolerances, arcseconds (the worst of
# each century, src/astro/series_spans_table.h): the Sun within 5" from 1600 to 2400 and 43"
# at -239, the Moon within the 30" of its span.
SUN_SERIES_ERROR = {-239: 43.0}
SUN_SERIES_ERROR_DEFAULT = 5.0
MOON_SERIES_ERROR = 30.0
# The seasons' and phases' errors as measured by measure_seasons_phases.py and stated,
# seconds: the seasons within 60 s over 1900-2100, 240 s at 1000, 260 s at 3000, 960 s at
# -239 (elsewhere from 1600 to 2400 the Sun's 5" at its rate); the phases within 10 s over
# 1900-2100 (elsewhere the Moon's 30" and the Sun's 5" at the elongation's rate).
SEASON_BOUND = {-239: 960.0, 1000: 240.0, 3000: 260.0}
MODERN_YEARS = range(1900, 2101)
MODERN_SEASON_BOUND, MODERN_PHASE_BOUND = 60.0, 10.0
HOUR_ANGLE_RATE = 15.04 * ref.ARCSEC            # rad per second of time
SUN_LONGITUDE_RATE = 0.9856 * DEG / 86400       # rad per second
ELONGATION_RATE = 12.19 * DEG / 86400


def sun_error(year):
    return SUN_SERIES_ERROR.get(year, SUN_SERIES_ERROR_DEFAULT) * ref.ARCSEC


def tolerance_at(floor, error, rate):
    """The tolerance in seconds: the floor, or the position error over the event's rate."""
    return max(floor, error / rate) if error > 0 else floor
# Transits and the crossings of the Moon at high latitude, where the altitude turns slowly,
# are worth less: a milliarcsecond of hour angle is a millisecond, but near a grazing
# crossing an arcsecond of altitude is minutes. Such crossings (rate below this, rad/s)
# are left out.
SLOWEST_CROSSING = 2e-6   # rad/s, 0.4"/s

PLACES = [(0.0, 0.0), (-33.9, 18.4), (23.44, 32.9), (31.2, 29.9), (51.48, 0.0),
          (60.2, 24.9), (69.65, 18.96), (-77.85, 166.67), (89.9, 0.0), (-89.9, 0.0)]
DATES = [(-239, 6, 21), (1600, 3, 20), (1600, 12, 22), (1800, 9, 23), (2000, 6, 21),
         (2000, 12, 21), (2024, 4, 8), (2200, 3, 20), (2400, 6, 21), (2400, 9, 22)]
# Bodies other than the Sun only inside their series spans.
BODY_DATES = {"moon": [(1700, 5, 3), (2000, 1, 15), (2024, 4, 8), (2300, 8, 10)],
              "venus": [(1988, 3, 20), (2000, 6, 21), (2200, 3, 20)],
              "mars": [(2003, 8, 27), (2100, 1, 10)],
              "jupiter": [(2000, 6, 21), (2020, 12, 21)]}
BODY_PLACES = [(0.0, 0.0), (42.3333, -71.0833), (51.48, 0.0), (-33.9, 18.4), (65.0, 25.0)]
SEASON_YEARS = [-239, 1000, 1600, 1750, 2000, 2024, 2048, 2200, 2400, 3000]
# Where the Moon's series comes nearest its 30" inside its span (sampled every three hours:
# 29.8" on 1648-03-08, 29.7" on 2409-03-31, 29.6" on 2412-07-24, 29.5" on 2415-12-15 at the
# span's end, 29.0" on 1644-11-12 near its start) at high latitude, where its altitude turns
# slowest: Tromso and Fairbanks.
MOON_PEAK_DATES = [(1644, 11, 12), (1648, 3, 7), (1648, 3, 8), (1648, 3, 9), (2409, 3, 30),
                   (2409, 3, 31), (2412, 7, 23), (2412, 7, 24), (2415, 12, 14), (2415, 12, 15),
                   (2415, 12, 16)]
MOON_PEAK_PLACES = [(69.65, 18.96), (64.84, -147.72)]
# Grazing crossings of the Sun: the sunset at Murmansk on 2100-01-11, the nautical dusk at
# Helsinki on 1700-05-11. There the cut-off drops to GRAZING_SLOWEST_CROSSING and each
# crossing is found again on a one-second grid (where the altitude turns within minutes, the
# 30 s grid's straight line would miss it by seconds).
SUN_GRAZING_DAYS = [((2100, 1, 11), (68.97, 33.08)), ((1700, 5, 11), (60.17, 24.94))]
GRAZING_SLOWEST_CROSSING = 2e-8   # rad/s, 0.004"/s
FINE_GRID_S = 1.0
PHASE_RANGES = [((1700, 1, 1), 30), ((2000, 1, 1), 30), ((2024, 6, 1), 30), ((2400, 1, 1), 30)]


def jd_of(date):
    y, m, d = date
    if (y, m, d) >= (1582, 10, 15):
        return sum(erfa.cal2jd(y, m, d))
    # Julian calendar (proleptic before 8 AD): the day count of the Julian calendar.
    a = (14 - m) // 12
    yy, mm = y + 4800 - a, m + 12 * a - 3
    return d + (153 * mm + 2) // 5 + 365 * yy + yy // 4 - 32083 - 0.5


def terrestrial_time(jd_ut):
    rows = spans.run_probe(["tt"], ["%.9f" % v for v in jd_ut])
    return rows[:, 1]


def positions(body, jd_tt):
    """(n, 3) J2000 equatorial AU of a body from DE431 at Julian dates of TT."""
    t = (np.asarray(jd_tt) - ref.JD_J2000) / ref.DAYS_PER_CENTURY
    if body == "sun":
        return ref.swe_equatorial_j2000("sun", "geo", t)
    if body == "moon":
        return ref.swe_equatorial_j2000("moon", "geo", t)
    return ref.swe_equatorial_j2000(body, "helio", t)


def apparent_geocentric(body, jd_tt):
    """Unit vectors of the apparent direction (GCRS) and the geometric distance, AU."""
    sun = ref.swe_equatorial_j2000("sun", "geo", (jd_tt - ref.JD_J2000) / ref.DAYS_PER_CENTURY)
    step = 0.05
    ahead = positions("sun", jd_tt + step)
    behind = positions("sun", jd_tt - step)
    earth_velocity = -(ahead - behind) / (2 * step)          # AU/day, heliocentric
    if body == "sun":
        p = sun
    else:
        if body == "moon":
            geo = positions("moon", jd_tt)
        else:
            geo = positions(body, jd_tt) + sun
        tau = np.linalg.norm(geo, axis=1) * LIGHT_DAYS_PER_AU
        for _ in range(2):
            if body == "moon":
                p = positions("moon", jd_tt - tau) - positions("sun", jd_tt - tau) + sun
            else:
                p = positions(body, jd_tt - tau) + sun
            tau = np.linalg.norm(p, axis=1) * LIGHT_DAYS_PER_AU
    dist = np.linalg.norm(p, axis=1)
    v = earth_velocity * LIGHT_DAYS_PER_AU                    # in units of c
    bm1 = np.sqrt(1 - np.sum(v * v, axis=1))
    direction = erfa.ab(p / dist[:, None], v, np.linalg.norm(sun, axis=1), bm1)
    return direction, dist


def topocentric(body, jd_ut, lat, lon):
    """Altitude, topocentric hour angle (rad) and distance (AU) at Julian dates of UT."""
    jd_tt = terrestrial_time(jd_ut)
    direction, dist = apparent_geocentric(body, jd_tt)
    of_date = np.einsum("nij,nj->ni", erfa.pnm06a(jd_tt, 0.0), direction) * dist[:, None]
    gast = erfa.gmst06(jd_ut, 0.0, jd_tt, 0.0) + erfa.ee06a(jd_tt, 0.0)
    site = erfa.gd2gce(A_M, F, lon, lat, 0.0) / (ref.KM_PER_AU * 1000.0)
    c, s = np.cos(gast), np.sin(gast)
    obs = np.stack([c * site[0] - s * site[1], s * site[0] + c * site[1],
                    np.full_like(gast, site[2])], axis=1)
    topo = of_date - obs
    ra, dec = erfa.c2s(topo)
    ha = ref.wrap_pi(gast + lon - ra)
    _, alt = erfa.hd2ae(ha, dec, lat)
    return alt, ha, np.linalg.norm(topo, axis=1)


def crossings(t, f):
    """Instants where f changes sign between grid points, linearly interpolated, with the
    direction (+1 upwards) and the rate (per second)."""
    out = []
    for i in np.nonzero(np.sign(f[:-1]) != np.sign(f[1:]))[0]:
        frac = f[i] / (f[i] - f[i + 1])
        rate = (f[i + 1] - f[i]) / GRID_S
        out.append((t[i] + frac * (t[i + 1] - t[i]), 1 if f[i + 1] > f[i] else -1, abs(rate)))
    return out


def transits(t, ha):
    """Upper transits: the hour angle passes 0 from negative to positive."""
    out = []
    for i in np.nonzero((ha[:-1] < 0) & (ha[1:] >= 0) & (ha[1:] - ha[:-1] < np.pi))[0]:
        frac = ha[i] / (ha[i] - ha[i + 1])
        out.append(t[i] + frac * (t[i + 1] - t[i]))
    return out


def day_grid(date, zone):
    start = jd_of(date) - zone / 24.0
    return start + np.arange(0, 86400 + GRID_S, GRID_S) / 86400.0


def zone_of(lon):
    return round(lon / 15.0)


def date_text(date):
    y, m, d = date
    return "%s%04d-%02d-%02d" % ("-" if y < 0 else "", abs(y), m, d)


def refined(body, lat, lon, when, h0):
    """A crossing of the level h0 (rad) found again on a one-second grid over the 30 s step
    around when: (instant, rate per second)."""
    t = when + np.arange(-GRID_S, GRID_S + FINE_GRID_S, FINE_GRID_S) / 86400.0
    alt, _, _ = topocentric(body, t, np.radians(lat), np.radians(lon))
    f = alt - h0
    found = crossings(t, f)
    best = min(found, key=lambda c: abs(c[0] - when))
    return best[0], best[2] * GRID_S / FINE_GRID_S


def day_lines(kind, body, lat, lon, date, tolerance, error=0.0, slowest=None):
    """The day's events; slowest (rad/s) lowers the cut-off and refines each crossing."""
    zone = zone_of(lon)
    t = day_grid(date, zone)
    alt, ha, dist = topocentric(body, t, np.radians(lat), np.radians(lon))
    head = "%s %s %.4f %.4f %s %d" % (kind, body, lat, lon, date_text(date), zone)
    lines = []
    if body == "moon":
        levels = [("horizon", PLANET_H0 - np.arcsin(MOON_K * A_M / (dist * ref.KM_PER_AU * 1000)))]
    elif body == "sun":
        levels = [("horizon", np.full_like(alt, SUN_H0))] + [(n, np.full_like(alt, h)) for n, h in TWILIGHTS]
    else:
        levels = [("horizon", np.full_like(alt, PLANET_H0))]
    for name, h0 in levels:
        f = alt - h0
        found = [c for c in crossings(t, f) if c[0] < t[-1]]
        if not found:
            lines.append("%s %s_%s 0 %g" % (head, name, "above" if f[0] > 0 else "below", tolerance))
        for when, direction, rate in found:
            if slowest is not None:
                if rate < slowest:
                    continue
                when, rate = refined(body, lat, lon, when, h0[0])
            elif rate < SLOWEST_CROSSING:
                continue
            lines.append("%s %s_%s %.9f %.3g" % (head, name, "rise" if direction > 0 else "set",
                                                 when, tolerance_at(tolerance, error, rate)))
    for when in transits(t, ha):
        if when < t[-1]:
            lines.append("%s transit %.9f %.3g" % (head, when,
                                                   tolerance_at(tolerance, error, HOUR_ANGLE_RATE)))
    return lines


def apparent_longitude(body, jd_ut):
    jd_tt = terrestrial_time(jd_ut)
    direction, _ = apparent_geocentric(body, jd_tt)
    of_date = np.einsum("nij,nj->ni", erfa.pnm06a(jd_tt, 0.0), direction)
    eps = erfa.obl06(jd_tt, 0.0) + erfa.nut06a(jd_tt, 0.0)[1]
    c, s = np.cos(eps), np.sin(eps)
    y = c * of_date[:, 1] + s * of_date[:, 2]
    return np.arctan2(y, of_date[:, 0])


def angle_instants(angle, start, days, targets, grid_days):
    """Instants (UT) in [start, start + days) at which angle(t) passes a target upwards."""
    out = []
    t = start + np.arange(0, days + grid_days, grid_days)
    a = angle(t)
    for k, target in enumerate(targets):
        d = ref.wrap_pi(a - target)
        for i in np.nonzero((d[:-1] < 0) & (d[1:] >= 0) & (d[1:] - d[:-1] < 1))[0]:
            fine = t[i] + np.arange(0, grid_days + GRID_S / 86400, GRID_S / 86400)
            df = ref.wrap_pi(angle(fine) - target)
            j = np.nonzero((df[:-1] < 0) & (df[1:] >= 0))[0][0]
            out.append((k, fine[j] + df[j] / (df[j] - df[j + 1]) * (fine[j + 1] - fine[j])))
    return sorted(out, key=lambda x: x[1])


def season_lines(year):
    start = jd_of((year, 1, 1))
    found = angle_instants(lambda t: apparent_longitude("sun", t), start, 366,
                           [0, np.pi / 2, np.pi, 3 * np.pi / 2], 1.0)
    names = ["march_equinox", "june_solstice", "september_equinox", "december_solstice"]
    lines, seen = [], set()
    for k, when in found:
        if k in seen or when < start:
            continue
        seen.add(k)
        tol = SEASON_BOUND.get(year, MODERN_SEASON_BOUND if year in MODERN_YEARS else
                               tolerance_at(TOLERANCE["season"], sun_error(year), SUN_LONGITUDE_RATE))
        lines.append("season sun 0 0 %s 0 %s %.9f %.4g" % (date_text((year, 1, 1)), names[k], when, tol))
    return lines


def phase_lines(date, days):
    start = jd_of(date)
    elongation = lambda t: apparent_longitude("moon", t) - apparent_longitude("sun", t)
    names = ["new_moon", "first_quarter", "full_moon", "last_quarter"]
    found = angle_instants(elongation, start, days, [0, np.pi / 2, np.pi, 3 * np.pi / 2], 0.25)
    tol = (MODERN_PHASE_BOUND if date[0] in MODERN_YEARS else
           tolerance_at(TOLERANCE["phase"], (MOON_SERIES_ERROR + SUN_SERIES_ERROR_DEFAULT) * ref.ARCSEC,
                        ELONGATION_RATE))
    return ["phase moon 0 0 %s %d %s %.9f %.4g" % (date_text(date), days, names[k], when, tol)
            for k, when in found if when < start + days]


def main():
    spans.build_probe()
    lines = []
    for date in DATES:
        for lat, lon in PLACES:
            lines += day_lines("day", "sun", lat, lon, date, TOLERANCE["sun"], sun_error(date[0]))
    for date, (lat, lon) in SUN_GRAZING_DAYS:
        lines += day_lines("day", "sun", lat, lon, date, TOLERANCE["sun"], sun_error(date[0]),
                           GRAZING_SLOWEST_CROSSING)
    for body, dates in BODY_DATES.items():
        for date in dates:
            for lat, lon in BODY_PLACES:
                if body == "moon":
                    lines += day_lines("day", body, lat, lon, date, TOLERANCE["moon"],
                                       MOON_SERIES_ERROR * ref.ARCSEC)
                else:
                    lines += day_lines("day", body, lat, lon, date, TOLERANCE["planet"])
    for date in MOON_PEAK_DATES:
        for lat, lon in MOON_PEAK_PLACES:
            lines += day_lines("day", "moon", lat, lon, date, TOLERANCE["moon"],
                               MOON_SERIES_ERROR * ref.ARCSEC)
    for year in SEASON_YEARS:
        lines += season_lines(year)
    for date, days in PHASE_RANGES:
        lines += phase_lines(date, days)
    with open(OUTPUT, "w") as f:
        f.write("# Generated by %s from JPL DE431 (the Swiss Ephemeris files) and ERFA; "
                "do not edit.\n" % TOOL_NAME)
        f.write("# kind body lat_deg lon_deg date zone_h event jd_ut tolerance_s "
                "(phase: zone_h holds the range's days)\n")
        f.write("\n".join(lines) + "\n")
    print("%d events written to %s" % (len(lines), OUTPUT))


if __name__ == "__main__":
    main()
