// The events dialog's rows for the Persian month of a day, recorded: one
// line per drawing call, without the opening "surface".
#pragma once
#include <string>
#include <vector>

#include "calendar/day_numbers.h"
#include "calendar/persian_calendar.h"
#include "events/events_dialog.h"
#include "page/recording_surface.h"

inline std::vector<std::string> dialogLines(const CalendarData& data, CalendarDate persianDay) {
  PageRecorder recorder;
  const auto surface = recorder.obtain();
  paintEventsDialog(*surface, data,
                    jdToGregorian(jalaliToJd(persianDay.year, persianDay.month, persianDay.day)));
  std::vector<std::string> lines = recorder.lines();
  lines.erase(lines.begin());  // "surface"
  return lines;
}
