// The coming days: what the next days hold, day by day (the official
// holidays, the official calendar's occasions of the shown categories and
// the user's own), and the lines of the list that shows them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "calendar/calendar_date.h"
#include "occasions/calendar_data.h"
#include "occasions/official_calendar.h"

inline constexpr int32_t ComingDaysShown = 30;

enum class ComingKind : uint8_t { Holiday, Official, Personal };

struct ComingOccasion {
  JulianDay day;
  ComingKind kind;
  bool holiday;    // red: an official holiday or a personal one marked so
  bool predicted;  // a Hijri date of a predicted month
  std::u16string text;
};

// The occasions of the days from on, count days in all, by day: on each day
// events.ini's holidays, then the official calendar's occasions in the shown
// categories that events.ini does not name, then the user's own. Each
// Persian year the days touch is arranged once.
std::vector<ComingOccasion> comingOccasions(const CalendarData& data, JulianDay from, int32_t count,
                                            CategorySet shown);

// How far the day is from today: "امروز", "فردا", "۳ روز دیگر" (English:
// "today", "tomorrow", "in 3 days").
std::u16string distanceText(int32_t daysAhead, bool persian);
// One line of the list: how far, the weekday and the date in the calendar of
// the mode, and the occasion ("(پیش‌بینی)" after a predicted Hijri date).
std::u16string comingLine(const HijriMonths& hijri, CalendarMode mode, JulianDay today,
                          const ComingOccasion& occasion, bool persian);

// A line of a list of the coming days and the day it is of.
struct ComingRow {
  JulianDay day;
  std::u16string text;
};
// The lines of a list of the coming days from today, ComingDaysShown days
// in all: one per occasion, today's first, each as comingLine writes it;
// none when nothing comes.
std::vector<ComingRow> comingRows(const CalendarData& data, CalendarMode mode, JulianDay today,
                                  CategorySet shown, bool persian);
