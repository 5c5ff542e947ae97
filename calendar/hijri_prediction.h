// Which Hijri months of calendar.ini are predicted rather than on the record
// (observed or official): key "predictedFromJulianday" of section "value".
// A file without the key marks nothing.
#pragma once
#include <string_view>

#include "calendar/calendar_date.h"
#include "calendar/hijri_calendar.h"

// Whether the Hijri date of the day lies in a predicted month, so that the
// lunar holidays of that month may still move by a day. A month the user
// has set is not predicted.
bool isPredictedHijriDay(const HijriMonths& months, JulianDay jd);
// The word shown beside such a date: "پیش‌بینی" (prediction).
inline constexpr std::u16string_view PredictedHijriMark = u"\u067E\u06CC\u0634\u200C\u0628\u06CC\u0646\u06CC";
