// Borkowski's algorithm for the Persian solar calendar. The break years mark
// where the leap-year pattern of 33-year cycles shifts; one walk over them
// gives a year's leap state, its Gregorian year and the March day of Nowruz.
#include "calendar/persian_calendar.h"

#include "calendar/day_numbers.h"

namespace {
constexpr int32_t breakYears[20] = {-61,  9,    38,   199,  426,  686,  756,
                                    818,  1111, 1181, 1210, 1635, 2060, 2097,
                                    2192, 2262, 2324, 2394, 2456, 3178};
}  // namespace

JalaliYearInfo jalaliYearInfo(int32_t jy) {
  const int32_t gy = jy + 621;
  int32_t leapJ = -14;
  int32_t jp = breakYears[0];
  int32_t jump = 0;
  for (int i = 1; i < 20; ++i) {
    const int32_t jm = breakYears[i];
    jump = jm - jp;
    if (jy < jm) break;
    leapJ += (jump / 33) * 8 + (jump % 33) / 4;
    jp = jm;
  }
  int32_t n = jy - jp;
  leapJ += (n / 33) * 8 + ((n % 33) + 3) / 4;
  if (jump % 33 == 4 && jump - n == 4) ++leapJ;
  const int32_t marchDay = leapJ + (((gy / 100) + 1) * 3) / 4 - gy / 4 + 170;
  if (jump - n < 6) n = n - jump + ((jump + 4) / 33) * 33;
  int32_t leap = (((n + 1) % 33) - 1) % 4;
  if (leap == -1) leap = 4;
  return {leap, gy, marchDay};
}

JulianDay jalaliToJd(int32_t jy, int32_t jm, int32_t jd) {
  const JalaliYearInfo r = jalaliYearInfo(jy);
  return gregorianToJd(r.gregorianYear, 3, r.marchDay) + jalaliMonthOffset(jm) + jd - 1;
}

CalendarDate jdToJalali(JulianDay jd) {
  const int32_t gy = jdToGregorian(jd).year;
  const int32_t jy = gy - 621;
  const JalaliYearInfo r = jalaliYearInfo(jy);
  int32_t k = jd - gregorianToJd(gy, 3, r.marchDay);
  if (k < 0) {
    // The last months of the year before.
    k += 179;
    if (r.leap == 1) ++k;
    return {gy - 622, k / 30 + 7, k % 30 + 1};
  }
  if (k > 185) {
    k -= 186;
    return {jy, k / 30 + 7, k % 30 + 1};
  }
  return {jy, k / 31 + 1, k % 31 + 1};
}

CalendarDate gregorianToJalali(int32_t gy, int32_t gm, int32_t gd) {
  return jdToJalali(gregorianToJd(gy, gm, gd));
}

int32_t jalaliMonthDays(int32_t jy, int32_t jm) {
  if (jm <= 6) return 31;
  if (jm == 12) return 29 + (jalaliYearInfo(jy).leap == 0 ? 1 : 0);
  return 30;
}
