"""The one description of the planet series: anomalies, index ranges, blocks with their
row counts, K1/K2 ranges, Poisson rows and the given rows, the fixed long-period terms,
combination blocks and the assembly constants. The fitter reads it, and
tools/data/fit_planets/fit_planets.py writes from it, with the fitted rows, the C++ description
of each series (src/series/<planet>_tables.h).

Row tuples: (K1, K2, TPow, LonCos, LonSin, RadCos, RadSin, LatCos, LatSin); Pluto's rows
have TPow 0. A given row may carry a place: "first", "last" or a row number (1-based).
Blocks fill the multiples of their perturbing anomaly in one of four ways: 'down' (index -1
downwards), 'from_one' (index +1, then 0 downwards), 'single2' (only index -2 = twice the
anomaly), 'jupiter_saturn' (index -4 = 2 M5 - 4 M6, then -5 and -6 with M6).
A combination block: the angle phi = sum of multiples of anomalies, then steps, each one own
anomaly further (phi, phi + M, phi + 2 M, ...), with (LonCos, LonSin, RadCos, RadSin,
LatCos, LatSin) and the rates of LonCos and LonSin per century.
"""

# Ten-digit turn inside the mean arguments.
ARG_TURN = 6.283185307


def block(name, pert, fill, lowest, rows, k1, k2, poisson=None, given=(), set_zero=False,
          lon_zero_own=False):
    """fill: 'down' (index -1 downwards), 'from_one' (index +1, then 0 downwards),
    'single2' (only index -2 = twice the anomaly), 'jupiter_saturn' (2 M5 + k M6)."""
    return dict(name=name, pert=pert, fill=fill, lowest=lowest, rows=rows, k1=k1, k2=k2,
                poisson=poisson or {}, given=list(given), set_zero=set_zero,
                lon_zero_own=lon_zero_own)


BODIES = {}

BODIES["mercury"] = dict(
    title="Mercury", own=1, own_range=(-1, 9), pert_range=(-5, 0), radius_unit=1e-6,
    decimals=2, lon_in_degrees=True, targets=(0.8, 0.3, 4.0),
    anomalies={1: (0.4855407, 415.2014314), 2: (0.1394222, 162.5490444),
               3: (0.9937861, 99.9978139), 5: (0.0558417, 8.4298417),
               6: (0.8823333, 3.3943333)},
    blocks=[
        block("MercuryPertVenus", 2, "down", -5, 36, (-1, 9), (-5, 0), set_zero=True,
              poisson={(1, 0): 2, (2, 0): 2, (3, 0): 1, (4, 0): 1, (5, 0): 1, (6, 0): 1},
              given=[("first", (1, 0, 0, 259.74, 84547.39, -78342.34, 0.01, 11683.22, 21203.79)),
                     (None, (1, 0, 1, 2.30, 5.04, -7.52, 0.02, 138.55, -71.01)),
                     (None, (1, 0, 2, 0.01, -0.01, 0.01, 0.01, -0.19, -0.54)),
                     (None, (2, 0, 0, -549.71, 10394.44, -7955.45, 0.00, 2390.29, 4306.79)),
                     (None, (3, 0, 0, -234.04, 1748.74, -1212.86, 0.00, 535.41, 984.33)),
                     ("last", (5, -5, 0, 0.18, 0.03, -0.02, 0.12, 0.09, -0.03))]),
        block("MercuryPertEarth", 3, "down", -4, 7, (0, 2), (-4, -1),
              given=[("first", (0, -4, 0, -0.11, -0.07, -0.08, 0.11, -0.02, -0.04)),
                     (None, (1, -4, 0, -0.67, -0.45, 0.00, 0.01, -0.01, -0.01))]),
        block("MercuryPertJupiter", 5, "down", -3, 10, (-1, 3), (-3, -1),
              given=[("first", (-1, -1, 0, -0.08, 0.16, 0.15, 0.08, -0.04, 0.01)),
                     (None, (1, -2, 0, 2.61, -1.97, 1.74, 2.32, 0.01, 0.01))]),
        block("MercuryPertSaturn", 6, "single2", -2, 1, (1, 1), (-2, -2),
              given=[("first", (1, -2, 0, -0.19, 0.33, 0.00, 0.00, 0.00, 0.00))]),
    ],
    lon_extra=dict(const=2.8, rate=3.2, quad=0.0, long_period=[]),
    lon=dict(c0=0.2151379, rate=5601.7, quad=1.1),
    rad=(0.3952829, 0.0000016, 0.0),
    lat=(-2522.15, -30.18, 0.04),
)

BODIES["venus"] = dict(
    title="Venus", own=2, own_range=(0, 8), pert_range=(-8, 0), radius_unit=1e-6,
    decimals=2, targets=(0.8, 0.3, 4.0),
    anomalies={1: (0.4861431, 415.2018375), 2: (0.1400197, 162.5494552),
               3: (0.9944153, 99.9982208), 4: (0.0556297, 53.1674631),
               5: (0.0567028, 8.4305083), 6: (0.8830539, 3.3947206)},
    blocks=[
        block("VenusPertMercury", 1, "down", -2, 4, (1, 5), (-2, -1), set_zero=True,
              given=[("first", (1, -1, 0, 0.00, 0.00, 0.06, -0.09, 0.01, 0.00)),
                     (None, (5, -2, 0, -0.35, 0.08, 0.02, 0.09, 0.00, 0.00))]),
        block("VenusPertEarth", 3, "down", -8, 27, (1, 8), (-8, 0),
              poisson={(1, 0): 2, (2, 0): 1},
              given=[("first", (1, 0, 0, 2.37, 2793.23, -4899.07, 0.11, 9995.27, 7027.22)),
                     (None, (1, 0, 1, 0.10, -19.65, 34.40, 0.22, 64.95, -86.10)),
                     (None, (2, 0, 0, -170.42, 73.13, -16.59, 0.00, 67.71, 47.56)),
                     (None, (2, -2, 0, -9.57, -5.93, 8.57, -13.83, -0.01, -0.01))]),
        block("VenusPertMars", 4, "down", -3, 3, (1, 2), (-3, -2),
              given=[("first", (1, -3, 0, -0.65, 1.02, -0.04, -0.02, -0.02, 0.00))]),
        block("VenusPertJupiter", 5, "down", -3, 6, (0, 3), (-3, -1),
              given=[("first", (0, -1, 0, -0.05, 1.56, 0.16, 0.04, -0.08, -0.04)),
                     (None, (1, -1, 0, -2.62, 1.40, -2.35, -4.40, 0.02, 0.03))]),
        block("VenusPertSaturn", 6, "down", -1, 2, (0, 1), (-1, -1),
              given=[("first", (0, -1, 0, 0.00, 0.21, 0.00, 0.00, 0.00, -0.01)),
                     (None, (1, -1, 0, -0.11, -0.14, 0.24, -0.20, 0.01, 0.00))]),
    ],
    lon_extra=dict(const=1.9, rate=1.8, quad=0.0,
                   long_period=[(2.74, 0.0764, 0.4174), (0.27, 0.9201, 0.3307)]),
    lon=dict(c0=0.3654783, rate=5071.2, quad=1.1),
    rad=(0.7233482, -0.0000002, 0.0),
    lat=(-67.7, 0.04, 0.01),
)

BODIES["mars"] = dict(
    title="Mars", own=4, own_range=(-2, 16), pert_range=(-9, 0), radius_unit=1e-6,
    decimals=2, targets=(0.8, 0.3, 4.0),
    anomalies={2: (0.1382208, 162.5482542), 3: (0.9926208, 99.9970236),
               4: (0.0538553, 53.1662736), 5: (0.0548944, 8.4290611),
               6: (0.8811167, 3.393525)},
    blocks=[
        block("MarsPertVenus", 2, "down", -2, 12, (0, 7), (-2, -1), set_zero=True,
              given=[("first", (0, -1, 0, -0.01, -0.03, 0.10, -0.04, 0.00, 0.00)),
                     (None, (3, -1, 0, 3.41, 5.38, 1.87, -1.15, 0.01, -0.01))]),
        block("MarsPertEarth", 3, "down", -9, 53, (-1, 16), (-9, 0),
              poisson={(1, 0): 2, (2, 0): 2, (3, 0): 1, (4, 0): 1},
              given=[("first", (1, 0, 0, -5.32, 38481.97, -141856.04, 0.40, -6321.67, 1876.89)),
                     (None, (1, 0, 1, -1.12, 37.98, -138.67, -2.93, 37.28, 117.48)),
                     (None, (2, 0, 0, 28.28, 2285.80, -6608.37, 0.00, -589.35, 174.81)),
                     (None, (3, 0, 0, 5.31, 189.29, -461.81, 0.00, -61.98, 18.53)),
                     ("last", (16, -9, 0, 0.03, -0.06, -0.25, -0.11, 0.00, 0.00))]),
        block("MarsPertJupiter", 5, "down", -5, 29, (-2, 5), (-5, -1),
              given=[("first", (-2, -1, 0, 0.05, 0.03, 0.08, -0.14, 0.01, -0.01)),
                     (None, (1, -1, 0, 16.67, -19.15, 61.00, 53.36, -0.06, -0.07)),
                     (None, (1, -2, 0, -21.64, 3.18, -7.77, -54.64, -0.31, 0.50)),
                     (None, (2, -2, 0, -15.69, 3.31, -15.70, -73.17, -0.17, -0.25))]),
        block("MarsPertSaturn", 6, "down", -4, 12, (-1, 3), (-4, -1),
              given=[("first", (-1, -1, 0, 0.03, 0.13, 0.48, -0.13, 0.02, 0.00)),
                     (None, (1, -2, 0, 1.49, -0.95, 3.07, 4.83, 0.04, -0.05))]),
    ],
    lon_extra=dict(const=0.14, rate=0.87, quad=-0.11,
                   long_period=[(52.49, 0.1868, 0.0549), (0.61, 0.9220, 0.3307),
                                (0.32, 0.4731, 2.1485), (0.28, 0.9467, 0.1133)]),
    lon=dict(c0=0.9334591, rate=6615.5, quad=1.1),
    rad=(1.5303352, 0.0000131, 0.0),
    lat=(596.32, -2.92, -0.10),
)

BODIES["jupiter"] = dict(
    title="Jupiter", own=5, own_range=(-1, 5), pert_range=(-10, 0), radius_unit=1e-5,
    decimals=1, targets=(0.5, 0.5, 2.0),
    anomalies={5: (0.0565314, 8.4302963), 6: (0.8829867, 3.3947688),
               7: (0.3969537, 1.1902586)},
    blocks=[
        block("JupiterPertSaturn", 6, "down", -10, 48, (-1, 5), (-10, 0), set_zero=True,
              poisson={(1, 0): 2, (1, -2): 1, (1, -5): 1, (2, 0): 1, (2, -3): 1, (2, -5): 2,
                       (3, -5): 1, (4, -10): 1},
              given=[("first", (-1, -1, 0, -0.2, 1.4, 2.0, 0.6, 0.1, -0.2)),
                     (None, (1, 0, 0, -113.1, 19998.6, -25208.2, -142.2, -4670.7, 288.9)),
                     (None, (2, 0, 0, -3.4, 632.0, -610.6, -6.5, -226.8, 12.7)),
                     (None, (2, -5, 0, 1066.2, -518.3, -1.3, -23.9, 1.8, -0.3)),
                     (None, (2, -5, 1, -25.4, -40.3, -0.9, 0.3, 0.0, 0.0))]),
        block("JupiterPertUranus", 7, "down", -2, 2, (1, 1), (-2, -1),
              given=[("first", (1, -1, 0, 0.4, 0.9, 0.0, 0.0, 0.0, 0.0))]),
    ],
    combination=dict(name="JupiterPertSaturnUranus", angle={5: 2, 6: -6, 7: 3}, steps=[
        (-0.8, 8.5, -0.1, 0.0, 0.0, 0.0, 0.0, 0.0),
        (0.4, 0.5, -0.7, 0.5, -0.1, 0.0, 0.0, 0.0)]),
    lon_extra=dict(const=0.0, rate=0.0, quad=0.0, long_period=[]),
    lon=dict(c0=0.038891, rate=5025.2, quad=0.8),
    rad=(5.208873, 0.000041, 0.0),
    lat=(227.3, -0.3, 0.0),
)

BODIES["saturn"] = dict(
    title="Saturn", own=6, own_range=(0, 11), pert_range=(-6, 1), radius_unit=1e-5,
    decimals=1, targets=(0.5, 0.5, 2.0),
    anomalies={5: (0.0565314, 8.4302963), 6: (0.8829867, 3.3947688),
               7: (0.3969537, 1.1902586), 8: (0.7208473, 0.6068623)},
    blocks=[
        block("SaturnPertJupiter", 5, "from_one", -6, 54, (0, 11), (-6, 1), set_zero=True,
              poisson={(1, 0): 2, (2, 0): 1, (2, -1): 1, (3, 0): 1, (3, -1): 1, (3, -2): 1,
                       (4, -2): 1, (5, -2): 2, (6, -2): 1, (7, -2): 1, (9, -4): 1,
                       (10, -4): 1},
              given=[("first", (0, -1, 0, 12.0, -1.4, -13.9, 6.4, 1.2, -1.8)),
                     (None, (1, 1, 0, 0.9, 0.4, -1.8, 1.9, 0.2, 0.2)),
                     (None, (1, 0, 0, -348.3, 22907.7, -52915.5, -752.2, -3266.5, 8314.4)),
                     (None, (4, -2, 0, -821.9, -9.6, -26.0, 1873.6, -70.5, -4.4)),
                     (None, (5, -2, 0, -2627.6, -1277.3, 117.4, -344.1, -13.8, -4.3))]),
        block("SaturnPertUranus", 7, "down", -5, 14, (0, 3), (-5, -1),
              given=[("first", (0, -1, 0, 1.0, 0.7, 0.4, -1.5, 0.1, 0.0)),
                     (None, (2, -3, 0, 19.1, 10.0, -22.1, 42.1, 0.1, -1.1))]),
        block("SaturnPertNeptune", 8, "down", -2, 3, (1, 2), (-2, -1),
              given=[("first", (1, -1, 0, -1.3, -1.2, 2.3, -2.5, 0.0, 0.0))]),
    ],
    combination=dict(name="SaturnPertJupiterUranus", angle={5: -2, 6: 5, 7: -3}, steps=[
        (-0.8, -0.1, -0.2, 1.8, 0.3, 0.5, 0.0, 0.0),
        (2.4, 27.8, 2.1, -0.2, 0.0, 0.0, -0.7, -0.4),
        (0.1, 1.6, -3.6, 0.3, -0.2, 0.6, 0.0, 0.0)]),
    lon_extra=dict(const=0.0, rate=0.0, quad=0.0, long_period=[]),
    lon=dict(c0=0.2561136, rate=5018.6, quad=1.9),
    rad=(9.557584, -0.000186, 0.0),
    lat=(175.1, -10.2, 0.0),
)

BODIES["uranus"] = dict(
    title="Uranus", own=7, own_range=(-2, 7), pert_range=(-8, 0), radius_unit=1e-5,
    decimals=1, targets=(0.5, 0.5, 4.0),
    anomalies={5: (0.0564472, 8.4302889), 6: (0.8829611, 3.3947583),
               7: (0.3967117, 1.1902849), 8: (0.7216833, 0.6068528)},
    blocks=[
        block("UranusPertJupiter", 5, "down", -2, 7, (-1, 3), (-2, -1), set_zero=True,
              given=[("first", (-1, -1, 0, 0.0, 0.0, -0.1, 1.7, -0.1, 0.0)),
                     (None, (1, -1, 0, -21.2, 48.7, -455.5, -198.8, 0.0, 0.0))]),
        block("UranusPertSaturn", 6, "down", -4, 19, (0, 6), (-4, -1),
              poisson={(2, -1): 1, (3, -1): 1},
              given=[("first", (0, -1, 0, 1.4, -0.5, -6.4, 9.0, -0.4, -0.8)),
                     (None, (2, -1, 0, 20.0, -141.6, -587.1, -107.0, 3.1, -0.8)),
                     (None, (1, -1, 0, -18.6, -12.6, 36.7, -336.8, 1.0, 0.3))]),
        block("UranusPertNeptune", 8, "down", -8, 35, (-1, 7), (-8, 0),
              poisson={(1, 0): 3, (2, 0): 2, (3, 0): 1},
              given=[("first", (1, 0, 0, -78.1, 19518.1, -90718.2, -334.7, 2759.5, -311.9)),
                     (None, (1, 0, 3, 0.0, -0.5, 2.4, 0.0, 0.0, 0.0)),
                     (None, (2, 0, 0, -2.4, 586.1, -2145.2, -15.3, 130.6, -14.3))]),
        block("UranusPertJupiterSaturn", 6, "jupiter_saturn", -6, 9, (-2, 4), (-6, -4),
              poisson={(2, -6): 1, (3, -6): 1},
              given=[("first", (-2, -4, 0, -0.7, 0.4, -1.5, -2.5, 0.0, 0.0)),
                     (None, (3, -6, 0, -1.4, 29.2, -11.4, 1.1, 0.0, 0.0))]),
    ],
    lon_extra=dict(const=0.0, rate=0.0, quad=0.0, long_period=[]),
    lon=dict(c0=0.4734843, rate=5082.3, quad=34.2),
    rad=(19.211991, -0.000333, -0.000005),
    lat=(-130.61, -0.54, 0.04),
)

BODIES["neptune"] = dict(
    title="Neptune", own=8, own_range=(0, 6), pert_range=(-6, 0), radius_unit=1e-5,
    decimals=1, targets=(0.5, 0.5, 4.0),
    anomalies={5: (0.0563867, 8.4298907), 6: (0.8825086, 3.3957748),
               7: (0.3965358, 1.1902851), 8: (0.7214906, 0.6068526)},
    blocks=[
        block("NeptunePertJupiter", 5, "down", -2, 5, (0, 2), (-2, 0), set_zero=True,
              lon_zero_own=True,
              given=[("first", (0, -1, 0, 0.1, 0.1, -3.0, 1.8, -0.3, -0.3)),
                     (None, (1, -1, 0, -17.6, -29.3, 416.1, -250.0, 0.0, 0.0))]),
        block("NeptunePertSaturn", 6, "down", -2, 6, (0, 2), (-2, 0), set_zero=True,
              lon_zero_own=True,
              given=[("first", (0, -1, 0, -0.1, 0.0, 0.2, -1.8, -0.1, -0.5)),
                     (None, (1, -1, 0, 13.6, -12.7, 187.5, 201.1, 0.0, 0.0))]),
        block("NeptunePertUranus", 7, "down", -6, 24, (0, 6), (-6, 0), set_zero=True,
              poisson={(1, 0): 2, (2, 0): 1},
              given=[("first", (1, 0, 0, 32.3, 3549.5, -25880.2, 235.8, -6360.5, 374.0)),
                     (None, (1, -1, 0, -2.2, -1.6, -116.3, 163.6, 0.0, -0.1)),
                     (8, (1, 0, 0, 0.0, 0.0, 5.5, -6.9, 0.1, 0.0))]),
    ],
    lon_extra=dict(const=0.0, rate=0.0, quad=0.0, long_period=[]),
    lon=dict(c0=0.1254046, rate=4982.8, quad=-21.3),
    rad=(30.072984, 0.001234, 0.000003),
    lat=(54.77, 0.26, 0.06),
)

BODIES["pluto"] = dict(
    title="Pluto", own=9, own_range=(0, 6), pert_range=(-2, 1), radius_unit=1e-5,
    decimals=2, targets=(1.5, 1.5, 15.0), pluto=True, fit_spans=(1.0, 1.0),
    anomalies={5: (0.0565314, 8.4302963), 6: (0.8829867, 3.3947688),
               9: (0.0385795, 0.4026667)},
    blocks=[
        block("PlutoPertJupiter", 5, "from_one", -2, 18, (0, 6), (-2, 1), set_zero=True,
              given=[("first", (1, 0, 0, 0.06, 100924.08, -960396.00, 15965.10, 51987.68, -24288.76)),
                     (None, (2, 0, 0, 3274.74, 17835.12, -118252.20, 3632.40, 12687.49, -6049.72)),
                     (None, (3, 0, 0, 1543.52, 4631.99, -21446.60, 1167.00, 3504.00, -1853.10))]),
        block("PlutoPertSaturn", 6, "from_one", -2, 8, (0, 3), (-2, 1),
              given=[("first", (1, -1, 0, -29.47, 75.97, -106.40, -204.90, -40.71, -17.55)),
                     (None, (0, 1, 0, -13.88, 18.20, 42.60, -46.10, 1.13, 0.43))]),
    ],
    combination=dict(name="PlutoPertJupiterSaturn", angle={5: 1, 6: -1}, steps=[
        (-9.11, 0.12, -3.4, -3.3, 0.81, 0.78, 0.0, 0.0),
        (5.92, 0.25, 2.3, -3.8, -0.67, -0.51, 0.0, 0.0)]),
    lon_extra=dict(const=0.0, rate=0.0, quad=0.0, long_period=[]),
    lon=dict(c0=0.6232469, rate=0.0, quad=0.0),
    rad=(40.7247248, 0.0, 0.0),
    lat=(0.0, 0.0, 0.0), lat_degrees=-3.909434,
)
