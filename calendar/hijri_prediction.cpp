/*
 * A day is predicted from predictedFrom on, unless a set month's inclusive range holds it.
 */
#include "calendar/hijri_prediction.h"

bool isPredictedHijriDay(const HijriMonths& months, JulianDay jd) {
  if (months.predictedFrom <= 0 || jd < months.predictedFrom) return false;
  for (const HijriSetMonth& m : months.setMonths) {
    if (jd >= m.from && jd <= m.to) return false;
  }
  return true;
}
