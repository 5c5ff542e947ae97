// Astronomy for predicting the lunar Hijri month: new moons, the apparent
// places of the Sun and the Moon, sunset and moonset at a place, and the
// geometry of the young crescent on an evening with the visibility criteria
// of Yallop (1997) and Odeh (2004).
//
// Sources: J. Meeus, Astronomical Algorithms, 2nd ed. (1998), chapters 12
// (sidereal time), 13 (coordinate transformations), 22 (nutation, low
// accuracy), 25 (Sun, low accuracy, about 0.01 degree), 47 (Moon, the full
// ELP-2000/82 truncation of tables 47.A and 47.B, about 10 arc seconds) and
// 49 (phases of the Moon); Espenak and Meeus, Five Millennium Canon of Solar
// Eclipses (2006), for the polynomials of Delta T; B. D. Yallop, A method for
// predicting the first sighting of the new crescent Moon, NAO Technical Note
// 69 (1997); M. Sh. Odeh, New criterion for lunar crescent visibility,
// Experimental Astronomy 18 (2004) 39-64.
//
// Times are Julian dates as doubles: "jd" in Universal Time, "jde" in
// Terrestrial (dynamical) Time. Angles are degrees unless a name says other.
// Everything here is a pure function of its arguments.
#pragma once
#include <cstdint>

namespace hijri_table {

// Delta T = TT - UT in seconds for a decimal year (Espenak-Meeus polynomials).
double deltaTSeconds(double decimalYear);
// The decimal year of a Julian date (enough for Delta T).
double decimalYearOfJd(double jd);
double jdeFromJd(double jd);
double jdFromJde(double jde);

// Meeus chapter 49: the instant (JDE) of the new moon of lunation k, where
// k = 0 is the new moon of 6 January 2000 and k counts lunations (integer k).
double newMoonJde(int32_t k);
// The lunation number whose mean new moon lies nearest to jde.
int32_t nearestLunation(double jde);
// The last new moon (JD, UT) at or before jd (UT).
double newMoonBefore(double jd);

// Apparent geocentric ecliptic place, referred to the true equinox of date.
struct EclipticPlace {
  double longitude;   // degrees, 0 to 360
  double latitude;    // degrees
  double distanceKm;  // for the Sun too, in km
};
EclipticPlace sunApparentPlace(double jde);
EclipticPlace moonApparentPlace(double jde);

// Nutation in longitude and obliquity (degrees) and the true obliquity.
struct Nutation {
  double longitude;
  double obliquity;
  double trueObliquity;
};
Nutation nutationOf(double jde);

struct EquatorialPlace {
  double rightAscension;  // degrees, 0 to 360
  double declination;     // degrees
};
EquatorialPlace eclipticToEquatorial(const EclipticPlace& place, double obliquity);

// Apparent sidereal time at Greenwich (degrees) for jd (UT).
double apparentSiderealTime(double jd);

struct Observer {
  double latitude;        // degrees, north positive
  double longitude;       // degrees, east positive
  double utcOffsetHours;  // civil time zone, for local clock times
};
// Tehran, Iran Standard Time (UTC+3:30).
inline constexpr Observer Tehran{35.69, 51.39, 3.5};

struct HorizontalPlace {
  double altitude;  // degrees, geocentric and airless unless said otherwise
  double azimuth;   // degrees from north through east
};
HorizontalPlace toHorizontal(const EquatorialPlace& place, double jd, const Observer& at);
// Sun and Moon at jd (UT) as seen from the observer, geocentric and airless.
HorizontalPlace sunHorizontal(double jd, const Observer& at);
HorizontalPlace moonHorizontal(double jd, const Observer& at);

// Sunset (upper limb on the refracted horizon, altitude -0.8333 degree) on the
// civil day with Julian day number civilDay at the observer, as JD (UT).
double sunsetJd(int32_t civilDay, const Observer& at);
// Local clock time (hours from local midnight) of a JD (UT) at the observer.
double localClockHours(double jd, const Observer& at);

// The next moonset (upper limb, refraction and parallax: geocentric altitude
// 0.7275 * parallax - 0.5667 degree) after jd (UT) within the given hours;
// a negative value when the Moon does not set in that window.
double moonsetAfter(double jd, const Observer& at, double withinHours);

// The crescent on the evening of one civil day.
struct CrescentEvening {
  double sunset = 0;        // JD (UT)
  double conjunction = 0;   // JD (UT) of the last new moon before sunset
  double moonAgeHours = 0;  // from conjunction to sunset
  bool moonAboveAtSunset = false;
  double moonset = -1;         // JD (UT), negative when not found
  double lagMinutes = 0;       // moonset - sunset
  double bestTime = 0;         // sunset + 4/9 lag (Yallop)
  double arcv = 0;             // geocentric arc of vision at best time, degrees
  double daz = 0;              // relative azimuth Sun - Moon, degrees
  double arcl = 0;             // geocentric elongation, degrees
  double widthArcmin = 0;      // topocentric crescent width W', arc minutes
  double topocentricArcv = 0;  // for Odeh
  double topocentricArcl = 0;
  double topocentricWidthArcmin = 0;
  double yallopQ = -99;  // Yallop's q; -99 when no crescent can exist
  double odehV = -99;    // Odeh's V; -99 likewise
  // True when the conjunction was before sunset and the Moon sets after the
  // Sun, so that the criteria apply at all.
  bool crescentPossible = false;
};
CrescentEvening crescentEvening(int32_t civilDay, const Observer& at);

// The criteria, as polynomials of the width (arc minutes).
double yallopQ(double arcvDeg, double widthArcmin);
double odehV(double arcvDeg, double widthArcmin);

}  // namespace hijri_table
