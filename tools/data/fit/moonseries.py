"""The one description of the Moon's series beyond its three solar tables (whose bound
rows and ranges tools/data/fit/fit_moon.py holds): its constants, arguments, long-period
corrections, factors, latitude rows and planetary terms, evaluated with numpy so that the
fitting tool can find the open coefficients; tools/data/fit/fit_moon.py writes the C++ form of
this description into src/series/moon_fixed_tables.h.

Sums are in the series' arcseconds (one radian = 206264.81 of them), as the C++ code adds them.
"""
import numpy as np

TURN = 6.283185308            # the series' own turn
FULL_TURN = 2.0 * np.pi
SERIES_ARCSEC_PER_RAD = 206264.81
PARALLAX_START = 3422.7       # constant part of the parallax, arcseconds
PARALLAX_FACTOR = 0.999953253
EARTH_RADII_PER_AU = 23454.78
LAT_AMPLITUDE = 18519.7       # arcseconds, times sin S
LAT_THIRD_HARMONIC = -6.24    # arcseconds, times sin 3S
TRUE_ARCSEC_PER_RAD = 180.0 * 3600.0 / np.pi

# The highest multiple of each argument (l, l', F, D) that a row may use.
HIGHEST_MULTIPLE = (4, 3, 4, 6)
# The factors of the multiples: l's constant, l''s at T = 0 and per century, F's at DIncl = 0
# and per unit of DIncl; D's is 1.
MOON_ANOM_FACTOR = 1.000002208
SUN_ANOM_FACTOR = (0.997504612, -0.002495388)
ARG_LAT_FACTOR = (1.000002708, 139.978)

# Mean longitude, l, l', F, D: revolutions c0 + c1 T + c2 T^2.
MEAN_ARGUMENTS = [
    (0.60643382, 1336.85522467, -0.00000313),
    (0.37489701, 1325.55240982, 0.00002565),
    (0.99312619, 99.99735956, -0.00000044),
    (0.25909118, 1342.2278298, -0.00000892),
    (0.82736186, 1236.85308708, -0.00000397)]

# The seven long-period arguments S1..S7 (revolutions c0 + c1 T) and the amplitudes
# (arcseconds) of their sines in the corrections of the mean longitude, l, l' and F.
LONG_PERIOD_ARGS = [
    (0.19833, 0.05611), (0.27869, 0.04508), (0.16827, -0.36903), (0.34734, -5.37261),
    (0.10498, -5.37899), (0.42681, -0.41855), (0.14943, -5.37511)]
LONG_PERIOD_AMPLITUDES = [
    (0.84, 0.31, 14.27, 7.26, 0.28, 0.24, 0.0),
    (2.94, 0.31, 14.27, 9.34, 1.12, 0.83, 0.0),
    (-6.40, 0.0, 0.0, 0.0, 0.0, -1.89, 0.0),
    (0.21, 0.31, 14.27, -88.70, -15.30, 0.24, -1.86)]

# The latitude factor's long-period correction: amplitude (pure number), argument c0 + c1 T.
INCLINATION_TERMS = [
    (-0.000003332, 0.59734, -5.37261),
    (-0.000000539, 0.35498, -5.37899),
    (-0.000000064, 0.39943, -5.37511)]

# MoonLatitudeTerms: (p, q, r, s, c in arcseconds), all rows in order.
LATITUDE_ROWS = [
    (0, 0, 1, -2, -526.069), (0, 0, 1, -4, -3.352), (1, 0, 1, -2, 44.297),
    (1, 0, 1, -4, -6.000), (-1, 0, 1, 0, 20.599), (-1, 0, 1, -2, -30.598),
    (-2, 0, 1, 0, -24.649), (-2, 0, 1, -2, -2.000), (0, 1, 1, -2, -22.571),
    (0, -1, 1, -2, 10.985)]

# MoonPlanetaryTerms: (amplitude in arcseconds, phase and rate in revolutions).
PLANETARY_TERMS = [
    (0.82, 0.7736, -62.5512), (0.31, 0.0466, -125.1025), (0.35, 0.5785, -25.1042),
    (0.66, 0.4591, 1335.8075), (0.64, 0.313, -91.568), (1.14, 0.148, 1331.2898),
    (0.21, 0.5918, 1056.5859), (0.44, 0.5784, 1322.8595), (0.24, 0.2275, -5.7374),
    (0.28, 0.2965, 2.6929), (0.33, 0.3132, 6.3368)]


def frac_positive(x):
    f = x - np.trunc(x)
    return np.where(f < 0, f + 1.0, f)


def sine_of_turns(x):
    return np.sin(TURN * frac_positive(x))


def long_period(t):
    """DMeanLon, DMoonAnom, DSunAnom, DArgLat, DElong (arcseconds) and DIncl."""
    sines = [sine_of_turns(c0 + c1 * t) for c0, c1 in LONG_PERIOD_ARGS]
    corrections = []
    for amplitudes in LONG_PERIOD_AMPLITUDES:
        total = np.zeros_like(t)
        for a, sine in zip(amplitudes, sines):
            total = total + a * sine
        corrections.append(total)
    d_mean_lon, d_moon_anom, d_sun_anom, d_arg_lat = corrections
    d_elong = d_mean_lon - d_sun_anom
    d_incl = sum(a * sine_of_turns(c0 + c1 * t) for a, c0, c1 in INCLINATION_TERMS)
    return d_mean_lon, d_moon_anom, d_sun_anom, d_arg_lat, d_elong, d_incl


class MoonArguments:
    """Arguments and factors of the series at the epochs t (numpy array)."""

    def __init__(self, t):
        t = np.asarray(t, dtype=float)
        t2 = t * t
        dml, dl, dls, df, dd, self.d_incl = long_period(t)

        def arg(c0, c1, c2, corr):
            return TURN * frac_positive(c0 + c1 * t + c2 * t2) + corr / SERIES_ARCSEC_PER_RAD

        self.t = t
        corrections = (dml, dl, dls, df, dd)
        mean_lon, *args = [arg(*poly, corr) for poly, corr in zip(MEAN_ARGUMENTS, corrections)]
        self.mean_lon = mean_lon
        self.args = np.stack(args)
        self.f3 = ARG_LAT_FACTOR[0] + ARG_LAT_FACTOR[1] * self.d_incl
        self.factors = np.stack([np.full_like(t, MOON_ANOM_FACTOR),
                                 SUN_ANOM_FACTOR[0] + SUN_ANOM_FACTOR[1] * t,
                                 self.f3, np.ones_like(t)])

    def term(self, p, q, r, s):
        """X + iY of MoonArgTerm(p, q, r, s): cosine and sine of the row's argument, scaled by
        each argument's factor raised to the absolute value of its multiple."""
        z = np.ones_like(self.t, dtype=complex)
        for j, k in enumerate((p, q, r, s)):
            if k:
                z = z * self.factors[j] ** abs(k) * np.exp(1j * k * self.args[j])
        return z

    def planetary(self):
        return sum(a * sine_of_turns(c0 + c1 * self.t) for a, c0, c1 in PLANETARY_TERMS)

    def latitude_sum(self):
        return sum(c * self.term(p, q, r, s).imag for p, q, r, s, c in LATITUDE_ROWS)


def assemble(m, sum_lon, sum_arg_lat, sum_incl, sum_par):
    """L, B (radians) and R (AU) from the four sums of the solar rows (planetary and
    latitude rows are added here)."""
    lon_turns = (m.mean_lon + (sum_lon + m.planetary()) / SERIES_ARCSEC_PER_RAD) / TURN
    lon = FULL_TURN * frac_positive(lon_turns)
    s = m.args[2] + sum_arg_lat / SERIES_ARCSEC_PER_RAD
    lat_arcsec = ((LAT_AMPLITUDE + sum_incl) * m.f3 * np.sin(s)
                  + LAT_THIRD_HARMONIC * np.sin(3 * s) + m.latitude_sum())
    lat = lat_arcsec / TRUE_ARCSEC_PER_RAD
    parallax = (PARALLAX_START + sum_par) * PARALLAX_FACTOR
    return lon, lat, SERIES_ARCSEC_PER_RAD / parallax / EARTH_RADII_PER_AU


def sums_from_rows(m, rows):
    """The four solar sums of rows (p, q, r, s, cLon, cArgLat, cIncl, cPar)."""
    sums = [np.zeros_like(m.t) for _ in range(4)]
    for p, q, r, s, c_lon, c_arg, c_incl, c_par in rows:
        z = m.term(p, q, r, s)
        sums[0] += c_lon * z.imag
        sums[1] += c_arg * z.imag
        sums[2] += c_incl * z.real
        sums[3] += c_par * z.real
    return sums


def evaluate(t, rows):
    m = MoonArguments(t)
    return assemble(m, *sums_from_rows(m, rows))
