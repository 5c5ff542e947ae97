#include "calendar/hijri_prediction.h"

#include "calendar/data_files.h"

JulianDay hijriPredictedFrom() {
  const int32_t from =
      dataFiles().readInteger(DataFile::Calendar, u"value", u"predictedFromJulianday", 0);
  return from > 0 ? from : 0;
}

bool isPredictedHijriDay(JulianDay jd) {
  const JulianDay from = hijriPredictedFrom();
  return from > 0 && jd >= from;
}
