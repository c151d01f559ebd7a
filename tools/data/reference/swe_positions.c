/* Geometric positions from the Swiss Ephemeris files (compressed JPL DE431).
 *
 * Usage: swe_positions BODY CENTRE < epochs
 *   BODY   sun, moon, mercury, venus, mars, jupiter, saturn, uranus, neptune, pluto
 *   CENTRE geo (from the Earth's centre) or helio (from the Sun's centre)
 * Reads one Julian date of TT per line; writes one line per epoch:
 *   JD_TT  x  y  z
 * Cartesian, AU, mean equator and equinox of J2000 (frame bias applied, no light-time,
 * no aberration, no deflection, no nutation). For Jupiter to Pluto the positions are
 * those of the system barycentres, which is what the library gives by default.
 * Exits non-zero if the library reports an error or falls back to another ephemeris.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <swephexp.h>

static const char* const kEphePath = "/usr/share/libswe/ephe";

struct BodyName {
  const char* name;
  int id;
};

static const struct BodyName kBodies[] = {
    {"sun", SE_SUN},         {"moon", SE_MOON},       {"mercury", SE_MERCURY},
    {"venus", SE_VENUS},     {"mars", SE_MARS},       {"jupiter", SE_JUPITER},
    {"saturn", SE_SATURN},   {"uranus", SE_URANUS},   {"neptune", SE_NEPTUNE},
    {"pluto", SE_PLUTO},
};

static int BodyId(const char* name) {
  for (size_t i = 0; i < sizeof kBodies / sizeof kBodies[0]; ++i)
    if (strcmp(kBodies[i].name, name) == 0) return kBodies[i].id;
  return -1;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: %s BODY geo|helio < julian-dates-tt\n", argv[0]);
    return 2;
  }
  const int body = BodyId(argv[1]);
  const int helio = strcmp(argv[2], "helio") == 0;
  if (body < 0 || (!helio && strcmp(argv[2], "geo") != 0)) {
    fprintf(stderr, "unknown body or centre: %s %s\n", argv[1], argv[2]);
    return 2;
  }
  if (helio && (body == SE_SUN || body == SE_MOON)) {
    fprintf(stderr, "heliocentric positions are served for the planets only\n");
    return 2;
  }
  swe_set_ephe_path((char*)kEphePath);
  const int32 flags = SEFLG_SWIEPH | SEFLG_J2000 | SEFLG_NONUT | SEFLG_TRUEPOS | SEFLG_NOABERR |
                      SEFLG_NOGDEFL | SEFLG_EQUATORIAL | SEFLG_XYZ |
                      (helio ? SEFLG_HELCTR : 0);
  double jd;
  while (scanf("%lf", &jd) == 1) {
    double xx[6];
    char err[AS_MAXCH] = "";
    const int32 got = swe_calc(jd, body, flags, xx, err);
    if (got < 0 || (got & SEFLG_SWIEPH) == 0) {
      fprintf(stderr, "JD %.6f: %s\n", jd, got < 0 ? err : "ephemeris file missing");
      return 1;
    }
    printf("%.9f %.15e %.15e %.15e\n", jd, xx[0], xx[1], xx[2]);
  }
  swe_close();
  return 0;
}
