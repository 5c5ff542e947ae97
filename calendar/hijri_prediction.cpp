#include "calendar/hijri_prediction.h"

bool isPredictedHijriDay(const HijriMonths& months, JulianDay jd) {
  return months.predictedFrom > 0 && jd >= months.predictedFrom;
}
