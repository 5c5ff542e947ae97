#include "calendar/hijri_prediction.h"

#include "calendar/data_files.h"

JulianDay hijriPredictedFrom() {
  const int32_t from =
      dataFiles().readInteger(DataFile::Calendar, u"value", u"predictedFromJulianday", 0);
  return from > 0 ? from : 0;
}

namespace {
std::vector<HijriSetMonth> setMonths;
}

bool isPredictedHijriDay(JulianDay jd) {
  const JulianDay from = hijriPredictedFrom();
  if (from <= 0 || jd < from) return false;
  for (const HijriSetMonth& m : setMonths) {
    if (jd >= m.from && jd <= m.to) return false;
  }
  return true;
}

void setHijriSetMonths(std::vector<HijriSetMonth> months) { setMonths = std::move(months); }

const std::vector<HijriSetMonth>& hijriSetMonths() { return setMonths; }
