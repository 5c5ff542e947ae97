// Astronomy for the Hijri month prediction; see lunar_visibility.h for the
// sources. Double precision throughout, no state.
#include "hijri_table/lunar_visibility.h"

#include <cmath>
#include <numbers>

namespace hijri_table {
namespace {

// Turns a civil day number and an observer into the geometry of the young crescent on that
// evening. Below the surface are series for the Moon, the Sun, nutation and the new moon, whose
// places are carried from ecliptic to equatorial to horizontal coordinates. On these rest sunset
// and moonset, found by halving a time bracket, and crescentEvening joins them with the two
// visibility polynomials. The caller's times are in UT, while the series want dynamical time, so
// each route passes through jdeFromJd or jdFromJde. The functions share nothing but constant
// tables, so they can be called in any order.
constexpr double Pi = std::numbers::pi;
constexpr double Deg = Pi / 180.0;
constexpr double J2000 = 2451545.0;
// Serves the horizontal parallax, as the arcsine of this radius over the Moon's distance. Both are
// in km, so the ratio has no unit.
constexpr double EarthRadiusKm = 6378.14;

double sinDeg(double x) { return std::sin(x * Deg); }
double cosDeg(double x) { return std::cos(x * Deg); }

double normalizeDegrees(double x) {
  // fmod keeps the sign of its dividend, so -30 stays -30 here and needs the added turn to become
  // 330.
  double r = std::fmod(x, 360.0);
  if (r < 0) r += 360.0;
  return r;
}

// Difference a - b folded into -180 .. 180.
double signedDifference(double a, double b) {
  // Folding first to one positive turn makes the wrap at north harmless: 5 - 350 = -345 becomes
  // 15, and 350 - 5 = 345 becomes -15. An exact half turn stays +180.
  double d = normalizeDegrees(a - b);
  if (d > 180.0) d -= 360.0;
  return d;
}

double centuriesSinceJ2000(double jde) { return (jde - J2000) / 36525.0; }

// Meeus table 47.A: multiples of D, M, M', F; coefficients of sin (longitude,
// 1e-6 degree) and cos (distance, 1e-3 km).
struct LongitudeDistanceTerm {
  int8_t d, m, mp, f;
  int32_t sl, sr;
};
// Both series share the argument of a row, so one pass over the table feeds longitude and
// distance. A zero coefficient means the row adds nothing to that series; the last row, for
// example, serves the distance alone.
constexpr LongitudeDistanceTerm MoonLongitudeDistance[] = {
    {0, 0, 1, 0, 6288774, -20905355},
    {2, 0, -1, 0, 1274027, -3699111},
    {2, 0, 0, 0, 658314, -2955968},
    {0, 0, 2, 0, 213618, -569925},
    {0, 1, 0, 0, -185116, 48888},
    {0, 0, 0, 2, -114332, -3149},
    {2, 0, -2, 0, 58793, 246158},
    {2, -1, -1, 0, 57066, -152138},
    {2, 0, 1, 0, 53322, -170733},
    {2, -1, 0, 0, 45758, -204586},
    {0, 1, -1, 0, -40923, -129620},
    {1, 0, 0, 0, -34720, 108743},
    {0, 1, 1, 0, -30383, 104755},
    {2, 0, 0, -2, 15327, 10321},
    {0, 0, 1, 2, -12528, 0},
    {0, 0, 1, -2, 10980, 79661},
    {4, 0, -1, 0, 10675, -34782},
    {0, 0, 3, 0, 10034, -23210},
    {4, 0, -2, 0, 8548, -21636},
    {2, 1, -1, 0, -7888, 24208},
    {2, 1, 0, 0, -6766, 30824},
    {1, 0, -1, 0, -5163, -8379},
    {1, 1, 0, 0, 4987, -16675},
    {2, -1, 1, 0, 4036, -12831},
    {2, 0, 2, 0, 3994, -10445},
    {4, 0, 0, 0, 3861, -11650},
    {2, 0, -3, 0, 3665, 14403},
    {0, 1, -2, 0, -2689, -7003},
    {2, 0, -1, 2, -2602, 0},
    {2, -1, -2, 0, 2390, 10056},
    {1, 0, 1, 0, -2348, 6322},
    {2, -2, 0, 0, 2236, -9884},
    {0, 1, 2, 0, -2120, 5751},
    {0, 2, 0, 0, -2069, 0},
    {2, -2, -1, 0, 2048, -4950},
    {2, 0, 1, -2, -1773, 4130},
    {2, 0, 0, 2, -1595, 0},
    {4, -1, -1, 0, 1215, -3958},
    {0, 0, 2, 2, -1110, 0},
    {3, 0, -1, 0, -892, 3258},
    {2, 1, 1, 0, -810, 2616},
    {4, -1, -2, 0, 759, -1897},
    {0, 2, -1, 0, -713, -2117},
    {2, 2, -1, 0, -700, 2354},
    {2, 1, -2, 0, 691, 0},
    {2, -1, 0, -2, 596, 0},
    {4, 0, 1, 0, 549, -1423},
    {0, 0, 4, 0, 537, -1117},
    {4, -1, 0, 0, 520, -1571},
    {1, 0, -2, 0, -487, -1739},
    {2, 1, 0, -2, -399, 0},
    {0, 0, 2, -2, -381, -4421},
    {1, 1, 1, 0, 351, 0},
    {3, 0, -2, 0, -340, 0},
    {4, 0, -3, 0, 330, 0},
    {2, -1, 2, 0, 327, 0},
    {0, 2, 1, 0, -323, 1165},
    {1, 1, -1, 0, 299, 0},
    {2, 0, 3, 0, 294, 0},
    {2, 0, -1, -2, 0, 8752},
};

// Meeus table 47.B: coefficients of sin for the latitude (1e-6 degree).
struct LatitudeTerm {
  int8_t d, m, mp, f;
  int32_t sb;
};
constexpr LatitudeTerm MoonLatitude[] = {
    {0, 0, 0, 1, 5128122}, {0, 0, 1, 1, 280602},  {0, 0, 1, -1, 277693}, {2, 0, 0, -1, 173237},
    {2, 0, -1, 1, 55413},  {2, 0, -1, -1, 46271}, {2, 0, 0, 1, 32573},   {0, 0, 2, 1, 17198},
    {2, 0, 1, -1, 9266},   {0, 0, 2, -1, 8822},   {2, -1, 0, -1, 8216},  {2, 0, -2, -1, 4324},
    {2, 0, 1, 1, 4200},    {2, 1, 0, -1, -3359},  {2, -1, -1, 1, 2463},  {2, -1, 0, 1, 2211},
    {2, -1, -1, -1, 2065}, {0, 1, -1, -1, -1870}, {4, 0, -1, -1, 1828},  {0, 1, 0, 1, -1794},
    {0, 0, 0, 3, -1749},   {0, 1, -1, 1, -1565},  {1, 0, 0, 1, -1491},   {0, 1, 1, 1, -1475},
    {0, 1, 1, -1, -1410},  {0, 1, 0, -1, -1344},  {1, 0, 0, -1, -1335},  {0, 0, 3, 1, 1107},
    {4, 0, 0, -1, 1021},   {4, 0, -1, 1, 833},    {0, 0, 1, -3, 777},    {4, 0, -2, 1, 671},
    {2, 0, 0, -3, 607},    {2, 0, 2, -1, 596},    {2, -1, 1, -1, 491},   {2, 0, -2, 1, -451},
    {0, 0, 3, -1, 439},    {2, 0, 2, 1, 422},     {2, 0, -3, -1, 421},   {2, 1, -1, 1, -366},
    {2, 1, 0, 1, -351},    {4, 0, 0, 1, 331},     {2, -1, 1, 1, 315},    {2, -2, 0, -1, 302},
    {0, 0, 1, 3, -283},    {2, 1, 1, -1, -229},   {1, 1, 0, -1, 223},    {1, 1, 0, 1, 223},
    {0, 1, -2, -1, -220},  {2, 1, -1, -1, -220},  {1, 0, 1, 1, -185},    {2, -1, -2, -1, 181},
    {0, 1, 2, 1, -177},    {4, 0, -2, -1, 176},   {4, -1, -1, -1, 166},  {1, 0, 1, -1, -164},
    {4, 0, 1, -1, 132},    {1, 0, -1, -1, -119},  {4, -1, 0, -1, 115},   {2, -2, 0, 1, 107},
};

// Meeus chapter 49, the periodic terms of the new moon (days): coefficient,
// power of E, multiples of M, M', F, Omega.
struct NewMoonTerm {
  double coefficient;
  // The power of E is stored and not derived from m, because the smallest terms with a nonzero m,
  // such as the one of -0.00007, carry no factor E. The lunar position series does derive it from
  // m, so the two rules must not be merged.
  int8_t powerOfE, m, mp, f, omega;
};
constexpr NewMoonTerm NewMoonTerms[] = {
    {-0.40720, 0, 0, 1, 0, 0}, {0.17241, 1, 1, 0, 0, 0},    {0.01608, 0, 0, 2, 0, 0},
    {0.01039, 0, 0, 0, 2, 0},  {0.00739, 1, -1, 1, 0, 0},   {-0.00514, 1, 1, 1, 0, 0},
    {0.00208, 2, 2, 0, 0, 0},  {-0.00111, 0, 0, 1, -2, 0},  {-0.00057, 0, 0, 1, 2, 0},
    {0.00056, 1, 1, 2, 0, 0},  {-0.00042, 0, 0, 3, 0, 0},   {0.00042, 1, 1, 0, 2, 0},
    {0.00038, 1, 1, 0, -2, 0}, {-0.00024, 1, -1, 2, 0, 0},  {-0.00017, 0, 0, 0, 0, 1},
    {-0.00007, 0, 2, 1, 0, 0}, {0.00004, 0, 0, 2, -2, 0},   {0.00004, 0, 3, 0, 0, 0},
    {0.00003, 0, 1, 1, -2, 0}, {0.00003, 0, 0, 2, 2, 0},    {-0.00003, 0, 1, 1, 2, 0},
    {0.00003, 0, -1, 1, 2, 0}, {-0.00002, 0, -1, 1, -2, 0}, {-0.00002, 0, 1, 3, 0, 0},
    {0.00002, 0, 0, 4, 0, 0},
};

// Meeus chapter 49, the additional (planetary) corrections: A_i = a + b k
// (+ c T^2 for A1), coefficient in 1e-6 day.
struct PlanetaryTerm {
  double a, b, coefficient;
};
// The first row must stay first: newMoonJde applies the extra quadratic term by position, not by a
// mark in the row.
constexpr PlanetaryTerm PlanetaryTerms[] = {
    {299.77, 0.107408, 325}, {251.88, 0.016321, 165}, {251.83, 26.651886, 164}, {349.42, 36.412478, 126},
    {84.66, 18.206239, 110}, {141.74, 53.303771, 62}, {207.14, 2.453732, 60},   {154.84, 7.306860, 56},
    {34.52, 27.261239, 47},  {207.19, 0.121824, 42},  {291.34, 1.844379, 40},   {161.72, 24.198154, 37},
    {239.56, 25.513099, 35}, {331.55, 3.592518, 23},
};

constexpr double SynodicMonth = 29.530588861;
constexpr double NewMoonEpoch = 2451550.09766;

double meanObliquity(double t) {
  // The bracket is in arc seconds, the remainder over 23 degrees 26 minutes; the next line folds
  // seconds into minutes and minutes into degrees.
  const double seconds = 21.448 - t * (46.8150 + t * (0.00059 - t * 0.001813));
  return 23.0 + (26.0 + seconds / 60.0) / 60.0;
}

}  // namespace

// Each branch tests an upper bound and relies on the earlier returns for its lower one, so the
// tests must stay in ascending order. Each polynomial is written in nested form around its own
// base year, which keeps its variable small. For y = 2025 the variable is 25 and the result is
// 62.92 + 8.054 + 3.493, about 74.5 seconds.
double deltaTSeconds(double y) {
  // Espenak and Meeus (2006); valid from -1999 to 3000.
  if (y < -500) {
    const double u = (y - 1820) / 100;
    return -20 + 32 * u * u;
  }
  if (y < 500) {
    const double u = y / 100;
    return 10583.6 +
           u * (-1014.41 +
                u * (33.78311 + u * (-5.952053 + u * (-0.1798452 + u * (0.022174192 + u * 0.0090316521)))));
  }
  if (y < 1600) {
    const double u = (y - 1000) / 100;
    return 1574.2 +
           u * (-556.01 +
                u * (71.23472 + u * (0.319781 + u * (-0.8503463 + u * (-0.005050998 + u * 0.0083572073)))));
  }
  if (y < 1700) {
    const double t = y - 1600;
    return 120 + t * (-0.9808 + t * (-0.01532 + t / 7129));
  }
  if (y < 1800) {
    const double t = y - 1700;
    return 8.83 + t * (0.1603 + t * (-0.0059285 + t * (0.00013336 - t / 1174000)));
  }
  if (y < 1860) {
    const double t = y - 1800;
    return 13.72 +
           t * (-0.332447 +
                t * (0.0068612 +
                     t * (0.0041116 + t * (-0.00037436 +
                                           t * (0.0000121272 + t * (-0.0000001699 + t * 0.000000000875))))));
  }
  if (y < 1900) {
    const double t = y - 1860;
    return 7.62 + t * (0.5737 + t * (-0.251754 + t * (0.01680668 + t * (-0.0004473624 + t / 233174))));
  }
  if (y < 1920) {
    const double t = y - 1900;
    return -2.79 + t * (1.494119 + t * (-0.0598939 + t * (0.0061966 - t * 0.000197)));
  }
  if (y < 1941) {
    const double t = y - 1920;
    return 21.20 + t * (0.84493 + t * (-0.076100 + t * 0.0020936));
  }
  if (y < 1961) {
    const double t = y - 1950;
    // The numerator must be 1.0: with integers, -1 / 233 would be zero and the quadratic term
    // would vanish. The same holds for the 1961 to 1986 branch.
    return 29.07 + t * (0.407 + t * (-1.0 / 233 + t / 2547));
  }
  if (y < 1986) {
    const double t = y - 1975;
    return 45.45 + t * (1.067 + t * (-1.0 / 260 - t / 718));
  }
  if (y < 2005) {
    const double t = y - 2000;
    return 63.86 + t * (0.3345 + t * (-0.060374 + t * (0.0017275 + t * (0.000651814 + t * 0.00002373599))));
  }
  if (y < 2050) {
    const double t = y - 2000;
    return 62.92 + t * (0.32217 + t * 0.005589);
  }
  if (y < 2150) {
    const double u = (y - 1820) / 100;
    // The last term shrinks to zero at 2150, so this branch runs into the plain parabola after it.
    // At 2050 it takes off 56.28 from 149.28 and gives 93.0, which also meets the branch before.
    return -20 + 32 * u * u - 0.5628 * (2150 - y);
  }
  const double u = (y - 1820) / 100;
  return -20 + 32 * u * u;
}

double decimalYearOfJd(double jd) { return 2000.0 + (jd - J2000) / 365.2425; }

double jdeFromJd(double jd) { return jd + deltaTSeconds(decimalYearOfJd(jd)) / 86400.0; }

double jdFromJde(double jde) {
  // Delta T changes by far less than a second over the difference.
  return jde - deltaTSeconds(decimalYearOfJd(jde)) / 86400.0;
}

// Starts from the mean new moon, which is evenly spaced apart from slow drift, and adds periodic
// corrections in days. The angles m, mp, f and omega grow to many turns, which does no harm since
// they go only into sines. The result is in dynamical time and must pass through jdFromJde before
// it is compared with a UT date.
double newMoonJde(int32_t lunation) {
  const double k = lunation;
  // Julian centuries from the epoch, taken from the lunation count at 1236.85 lunations a century,
  // so no date is needed beforehand.
  const double t = k / 1236.85;
  const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;
  double jde = NewMoonEpoch + SynodicMonth * k + 0.00015437 * t2 - 0.000000150 * t3 + 0.00000000073 * t4;
  const double e = 1 - 0.002516 * t - 0.0000074 * t2;
  const double m = 2.5534 + 29.10535670 * k - 0.0000014 * t2 - 0.00000011 * t3;
  const double mp = 201.5643 + 385.81693528 * k + 0.0107582 * t2 + 0.00001238 * t3 - 0.000000058 * t4;
  const double f = 160.7108 + 390.67050284 * k - 0.0016118 * t2 - 0.00000227 * t3 + 0.000000011 * t4;
  const double omega = 124.7746 - 1.56375588 * k + 0.0020672 * t2 + 0.00000215 * t3;
  for (const NewMoonTerm& term : NewMoonTerms) {
    const double arg = term.m * m + term.mp * mp + term.f * f + term.omega * omega;
    const double factor = term.powerOfE == 0 ? 1.0 : term.powerOfE == 1 ? e : e * e;
    jde += term.coefficient * factor * sinDeg(arg);
  }
  bool first = true;
  for (const PlanetaryTerm& term : PlanetaryTerms) {
    double arg = term.a + term.b * k;
    if (first) arg -= 0.009173 * t2;
    first = false;
    jde += term.coefficient * 1e-6 * sinDeg(arg);
  }
  return jde;
}

int32_t nearestLunation(double jde) {
  // Rounds on the mean month, so near the midpoint between two new moons the answer may differ
  // from the nearest true one. For jde = 2460000 the quotient is about 286.14, giving 286.
  return static_cast<int32_t>(std::lround((jde - NewMoonEpoch) / SynodicMonth));
}

double newMoonBefore(double jd) {
  const double jde = jdeFromJd(jd);
  // Starting one lunation late covers both the rounding and the gap between mean and true new
  // moon; the loop then steps back to the first true instant not after jde. For jde = 2460000 it
  // tries 287, which falls about 25 days later, and settles on 286. The comparison is made in
  // dynamical time on both sides.
  int32_t k = nearestLunation(jde) + 1;
  while (newMoonJde(k) > jde) --k;
  return jdFromJde(newMoonJde(k));
}

Nutation nutationOf(double jde) {
  // Meeus chapter 22, the abridged series (0.5" in longitude, 0.1" in obliquity).
  const double t = centuriesSinceJ2000(jde);
  const double omega = 125.04452 - 1934.136261 * t + 0.0020708 * t * t + t * t * t / 450000;
  const double sunMean = 280.4665 + 36000.7698 * t;
  const double moonMean = 218.3165 + 481267.8813 * t;
  const double dpsi = -17.20 * sinDeg(omega) - 1.32 * sinDeg(2 * sunMean) - 0.23 * sinDeg(2 * moonMean) +
                      0.21 * sinDeg(2 * omega);
  const double deps = 9.20 * cosDeg(omega) + 0.57 * cosDeg(2 * sunMean) + 0.10 * cosDeg(2 * moonMean) -
                      0.09 * cosDeg(2 * omega);
  const double mean = meanObliquity(t);
  // The series sum to arc seconds, hence the division by 3600. The true obliquity belongs with
  // longitudes that already include the nutation, as those of the Sun and the Moon here do.
  return {dpsi / 3600.0, deps / 3600.0, mean + deps / 3600.0};
}

EclipticPlace sunApparentPlace(double jde) {
  // Meeus chapter 25, the low-accuracy method (0.01 degree).
  const double t = centuriesSinceJ2000(jde);
  const double l0 = 280.46646 + t * (36000.76983 + t * 0.0003032);
  const double m = 357.52911 + t * (35999.05029 - t * 0.0001537);
  const double e = 0.016708634 - t * (0.000042037 + t * 0.0000001267);
  // The equation of the center, in degrees. It is added to the mean longitude and to the mean
  // anomaly alike, because both are measured along the same orbit.
  const double c = (1.914602 - t * (0.004817 + t * 0.000014)) * sinDeg(m) +
                   (0.019993 - 0.000101 * t) * sinDeg(2 * m) + 0.000289 * sinDeg(3 * m);
  const double trueLongitude = l0 + c;
  const double anomaly = m + c;
  const double au = 1.000001018 * (1 - e * e) / (1 + e * cosDeg(anomaly));
  // Aberration (-20.4898" / R) and nutation in longitude.
  const double apparent = trueLongitude - 0.005691611 / au + nutationOf(jde).longitude;
  // The Sun's latitude is taken as zero at this accuracy, and the distance is turned from
  // astronomical units into km to match the Moon's.
  return {normalizeDegrees(apparent), 0.0, au * 149597870.7};
}

EclipticPlace moonApparentPlace(double jde) {
  // Meeus chapter 47.
  const double t = centuriesSinceJ2000(jde);
  const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;
  // Reducing the angles to one turn changes no result, since the table multiplies them by whole
  // numbers. It keeps the sine arguments small.
  const double lp =
      normalizeDegrees(218.3164477 + 481267.88123421 * t - 0.0015786 * t2 + t3 / 538841 - t4 / 65194000);
  const double d =
      normalizeDegrees(297.8501921 + 445267.1114034 * t - 0.0018819 * t2 + t3 / 545868 - t4 / 113065000);
  const double m = normalizeDegrees(357.5291092 + 35999.0502909 * t - 0.0001536 * t2 + t3 / 24490000);
  const double mp =
      normalizeDegrees(134.9633964 + 477198.8675055 * t + 0.0087414 * t2 + t3 / 69699 - t4 / 14712000);
  const double f =
      normalizeDegrees(93.2720950 + 483202.0175233 * t - 0.0036539 * t2 - t3 / 3526000 + t4 / 863310000);
  const double a1 = 119.75 + 131.849 * t;
  const double a2 = 53.09 + 479264.290 * t;
  const double a3 = 313.45 + 481266.484 * t;
  const double e = 1 - 0.002516 * t - 0.0000074 * t2;
  // Terms with the Sun's anomaly m scale with the shrinking eccentricity of the Earth's orbit:
  // once for a multiple of 1, twice for 2, whatever the sign. The last case stands for 2 and -2,
  // the only other values in the tables, so a row with 3 would need a new case.
  auto eFactor = [e](int m_) { return m_ == 0 ? 1.0 : (m_ == 1 || m_ == -1) ? e : e * e; };

  double sl = 0, sr = 0, sb = 0;
  for (const LongitudeDistanceTerm& term : MoonLongitudeDistance) {
    const double arg = term.d * d + term.m * m + term.mp * mp + term.f * f;
    const double factor = eFactor(term.m);
    sl += term.sl * factor * sinDeg(arg);
    sr += term.sr * factor * cosDeg(arg);
  }
  for (const LatitudeTerm& term : MoonLatitude) {
    const double arg = term.d * d + term.m * m + term.mp * mp + term.f * f;
    sb += term.sb * eFactor(term.m) * sinDeg(arg);
  }
  // Additive terms outside the tables, in the same 1e-6 degree. They must go in before the sums
  // are scaled to degrees.
  sl += 3958 * sinDeg(a1) + 1962 * sinDeg(lp - f) + 318 * sinDeg(a2);
  sb += -2235 * sinDeg(lp) + 382 * sinDeg(a3) + 175 * sinDeg(a1 - f) + 175 * sinDeg(a1 + f) +
        127 * sinDeg(lp - mp) - 115 * sinDeg(lp + mp);

  const double longitude = lp + sl / 1e6 + nutationOf(jde).longitude;
  return {normalizeDegrees(longitude), sb / 1e6, 385000.56 + sr / 1000.0};
}

EquatorialPlace eclipticToEquatorial(const EclipticPlace& place, double obliquity) {
  const double l = place.longitude * Deg, b = place.latitude * Deg, e = obliquity * Deg;
  // atan2 takes the quadrant from the signs of both arguments, which a plain arctangent of the
  // quotient would lose. The obliquity passed in must be the true one when the longitude is
  // apparent.
  const double ra = std::atan2(std::sin(l) * std::cos(e) - std::tan(b) * std::sin(e), std::cos(l));
  const double dec = std::asin(std::sin(b) * std::cos(e) + std::cos(b) * std::sin(e) * std::sin(l));
  return {normalizeDegrees(ra / Deg), dec / Deg};
}

double apparentSiderealTime(double jd) {
  // The Earth's rotation follows UT, so jd is used here and not jde; a Delta T of 74.5 seconds put
  // in by mistake would turn the sky by about 0.31 degree. Nutation, below, does take dynamical
  // time.
  const double t = (jd - J2000) / 36525.0;
  const double mean =
      280.46061837 + 360.98564736629 * (jd - J2000) + 0.000387933 * t * t - t * t * t / 38710000.0;
  const Nutation n = nutationOf(jdeFromJd(jd));
  return normalizeDegrees(mean + n.longitude * cosDeg(n.trueObliquity));
}

HorizontalPlace toHorizontal(const EquatorialPlace& place, double jd, const Observer& at) {
  // East longitude is positive, so it is added. The angle may lie outside one turn, which the
  // sines and cosines below ignore.
  const double hourAngle = (apparentSiderealTime(jd) + at.longitude - place.rightAscension) * Deg;
  const double phi = at.latitude * Deg, dec = place.declination * Deg;
  const double altitude =
      std::asin(std::sin(phi) * std::sin(dec) + std::cos(phi) * std::cos(dec) * std::cos(hourAngle));
  // Meeus measures the azimuth from the south; turn it to north-based.
  const double fromSouth =
      std::atan2(std::sin(hourAngle), std::cos(hourAngle) * std::sin(phi) - std::tan(dec) * std::cos(phi));
  return {altitude / Deg, normalizeDegrees(fromSouth / Deg + 180.0)};
}

HorizontalPlace sunHorizontal(double jd, const Observer& at) {
  const double jde = jdeFromJd(jd);
  const EquatorialPlace eq = eclipticToEquatorial(sunApparentPlace(jde), nutationOf(jde).trueObliquity);
  return toHorizontal(eq, jd, at);
}

HorizontalPlace moonHorizontal(double jd, const Observer& at) {
  const double jde = jdeFromJd(jd);
  const EquatorialPlace eq = eclipticToEquatorial(moonApparentPlace(jde), nutationOf(jde).trueObliquity);
  return toHorizontal(eq, jd, at);
}

double localClockHours(double jd, const Observer& at) {
  // A Julian date begins at noon, so the half day moves the start of its whole-number part to
  // midnight. At UTC+3:30, jd = 2460000.0 is noon UT and gives 15.5 hours.
  const double local = jd + 0.5 + at.utcOffsetHours / 24.0;
  return (local - std::floor(local)) * 24.0;
}

double sunsetJd(int32_t civilDay, const Observer& at) {
  // Local noon and local midnight of the civil day, by the mean Sun.
  const double noon = civilDay - at.longitude / 360.0;
  double lo = noon, hi = noon + 0.5;
  constexpr double h0 = -0.8333;
  for (int i = 0; i < 50; ++i) {
    const double mid = 0.5 * (lo + hi);
    // Keeps the Sun above the limit at lo and below it at hi. This presumes one setting between
    // local noon and midnight. A double near 2.45 million resolves about 40 microseconds, which
    // some 30 halvings of the half day already reach, so the count of 50 leaves a margin.
    if (sunHorizontal(mid, at).altitude > h0) lo = mid;
    else hi = mid;
  }
  return 0.5 * (lo + hi);
}

namespace {

double moonSettingAltitude(double jd) {
  const EclipticPlace p = moonApparentPlace(jdeFromJd(jd));
  const double parallax = std::asin(EarthRadiusKm / p.distanceKm) / Deg;
  // Parallax lowers the Moon for the observer while refraction and the upper limb raise it, so the
  // geocentric altitude at setting is usually just above zero. At 385000.56 km the parallax is
  // 0.949 degree and the limit 0.124 degree. It is recomputed for each instant because the
  // distance changes.
  return 0.7275 * parallax - 0.5667;
}

double moonAboveSetting(double jd, const Observer& at) {
  return moonHorizontal(jd, at).altitude - moonSettingAltitude(jd);
}

}  // namespace

double moonsetAfter(double jd, const Observer& at, double withinHours) {
  // A Moon already at or below its setting altitude has no coming moonset to report here. The
  // value -1 can't be mistaken for a modern Julian date, and callers test for a negative.
  if (moonAboveSetting(jd, at) <= 0) return -1;
  constexpr double Step = 10.0 / 1440.0;
  double lo = jd;
  double hi = -1;
  // Walks forward in ten-minute steps to find a bracket: lo is the last instant seen above the
  // limit, hi the first at or below it. The 1e-9 day of slack admits a final step that rounding
  // carries barely past the end. A window of 8 hours takes up to 48 steps.
  for (double t = jd + Step; t <= jd + withinHours / 24.0 + 1e-9; t += Step) {
    if (moonAboveSetting(t, at) <= 0) {
      hi = t;
      break;
    }
    lo = t;
  }
  if (hi < 0) return -1;
  // The ten-minute bracket shrinks below a microsecond after 30 halvings, finer than the date
  // itself can hold.
  for (int i = 0; i < 30; ++i) {
    const double mid = 0.5 * (lo + hi);
    if (moonAboveSetting(mid, at) > 0) lo = mid;
    else hi = mid;
  }
  return 0.5 * (lo + hi);
}

// The bracket is the arc of vision required at width w, so q is the surplus in tenths. With arcv =
// 10 degrees and w = 0.5 arc minute the requirement is 8.846 and q is about 0.115. The width must
// be in arc minutes.
double yallopQ(double arcv, double w) {
  return (arcv - (11.8371 - 6.3226 * w + 0.7319 * w * w - 0.1018 * w * w * w)) / 10.0;
}

// Differs from yallopQ in its constant and in leaving out the division by ten, and it expects the
// topocentric arc and width. For 10 degrees and 0.5 arc minute it gives about 5.83, so the two
// scales can't be compared directly.
double odehV(double arcv, double w) {
  return arcv - (7.1651 - 6.3226 * w + 0.7319 * w * w - 0.1018 * w * w * w);
}

CrescentEvening crescentEvening(int32_t civilDay, const Observer& at) {
  CrescentEvening c;
  c.sunset = sunsetJd(civilDay, at);
  c.conjunction = newMoonBefore(c.sunset);
  c.moonAgeHours = (c.sunset - c.conjunction) * 24.0;
  c.moonAboveAtSunset = moonAboveSetting(c.sunset, at) > 0;
  // A crescent needs the conjunction within the last lunation's first days;
  // an "age" of weeks means the new moon is still to come.
  const bool afterConjunction = c.moonAgeHours >= 0 && c.moonAgeHours < 24.0 * 5;
  // Runs even when the conjunction test fails, so a result without a crescent can still carry a
  // moonset. The early return below leaves the later fields at their defaults, with q and V at
  // -99; callers should look at crescentPossible first.
  if (c.moonAboveAtSunset) c.moonset = moonsetAfter(c.sunset, at, 8.0);
  if (!afterConjunction || c.moonset < 0) return c;

  c.lagMinutes = (c.moonset - c.sunset) * 1440.0;
  // The factor is written with decimals because 4 / 9 in integers would be zero. A lag of 45
  // minutes puts the best time 20 minutes after sunset, and all the places below are taken at that
  // one instant.
  c.bestTime = c.sunset + 4.0 / 9.0 * (c.moonset - c.sunset);
  const double jde = jdeFromJd(c.bestTime);
  const double obliquity = nutationOf(jde).trueObliquity;
  const EclipticPlace sunPlace = sunApparentPlace(jde);
  const EclipticPlace moonPlace = moonApparentPlace(jde);
  const EquatorialPlace sunEq = eclipticToEquatorial(sunPlace, obliquity);
  const EquatorialPlace moonEq = eclipticToEquatorial(moonPlace, obliquity);
  const HorizontalPlace sunH = toHorizontal(sunEq, c.bestTime, at);
  const HorizontalPlace moonH = toHorizontal(moonEq, c.bestTime, at);

  c.arcv = moonH.altitude - sunH.altitude;
  c.daz = signedDifference(sunH.azimuth, moonH.azimuth);
  const double cosArcl = sinDeg(sunEq.declination) * sinDeg(moonEq.declination) +
                         cosDeg(sunEq.declination) * cosDeg(moonEq.declination) *
                             cosDeg(sunEq.rightAscension - moonEq.rightAscension);
  // Rounding can push the cosine slightly beyond 1 for nearly aligned bodies, where acos would
  // return NaN; the clamp prevents that. The topocentric elongation below is guarded likewise.
  c.arcl = std::acos(std::fmax(-1.0, std::fmin(1.0, cosArcl))) / Deg;

  // Moon's geocentric semi-diameter (Meeus: 358473400" / distance in km) and
  // horizontal parallax; topocentric semi-diameter grows with the altitude.
  const double parallax = std::asin(EarthRadiusKm / moonPlace.distanceKm) / Deg;
  const double semiDiameterArcmin = 358473400.0 / moonPlace.distanceKm / 60.0;
  const double topocentricSd = semiDiameterArcmin * (1 + sinDeg(moonH.altitude) * sinDeg(parallax));
  // The width grows with the elongation: a semi-diameter of 15.5 arc minutes at 10 degrees gives
  // 15.5 * 0.01519, about 0.24 arc minute.
  c.widthArcmin = topocentricSd * (1 - cosDeg(c.arcl));

  // Topocentric quantities (Odeh): parallax in altitude lowers the Moon.
  const double topoAltitude = moonH.altitude - std::asin(sinDeg(parallax) * cosDeg(moonH.altitude)) / Deg;
  c.topocentricArcv = topoAltitude - sunH.altitude;
  const double cosTopoArcl = sinDeg(sunH.altitude) * sinDeg(topoAltitude) +
                             cosDeg(sunH.altitude) * cosDeg(topoAltitude) * cosDeg(c.daz);
  c.topocentricArcl = std::acos(std::fmax(-1.0, std::fmin(1.0, cosTopoArcl))) / Deg;
  c.topocentricWidthArcmin = topocentricSd * (1 - cosDeg(c.topocentricArcl));

  // The two criteria take different inputs: this one the geocentric arc with the width from the
  // geocentric elongation, the next one the topocentric pair. Swapping them would shift the
  // results without any error showing.
  c.yallopQ = yallopQ(c.arcv, c.widthArcmin);
  c.odehV = odehV(c.topocentricArcv, c.topocentricWidthArcmin);
  c.crescentPossible = true;
  return c;
}

}  // namespace hijri_table
