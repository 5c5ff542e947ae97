// The rows of the events dialog: every occasion of the shown Persian month.
#pragma once
#include <string>
#include <vector>

#include "calendar/calendar_date.h"
#include "occasions/calendar_data.h"
#include "occasions/official_occasions.h"
#include "page/drawing_surface.h"

// The official occasions the dialog lists besides those of events.ini.
struct EventsDialogOfficial {
  const OfficialCalendar* calendar = nullptr;
  const OfficialYear* year = nullptr;  // arranged for the shown Persian year
  CategorySet shown = AllCategories;
};

// Drawn on the list view's surface.
void paintEventsDialog(DrawingSurface& surface, const CalendarData& data, CalendarDate viewDate);
// With the official occasions, several rows a day, the first firstRow rows
// scrolled out of sight; returns the number of rows of the month.
int32_t paintEventsDialog(DrawingSurface& surface, const CalendarData& data, CalendarDate viewDate,
                          const EventsDialogOfficial& official, int32_t firstRow);
// The number of rows of the month that paint returns, drawing nothing: the
// scroll range, known before the dialog paints.
int32_t eventsDialogRows(const CalendarData& data, CalendarDate viewDate,
                         const EventsDialogOfficial& official);
// A row as a tip or a screen reader gives it: its day of the Persian month
// (0 for the last row of a predicted month) and its whole text.
struct EventsDialogRow {
  int32_t day = 0;
  std::u16string text;
  bool operator==(const EventsDialogRow&) const = default;
};
// Every row, first row first (paint cuts a long text to the list's width
// with "…"): for the pointer's tip and for screen readers.
std::vector<EventsDialogRow> eventsDialogRowTexts(const CalendarData& data, CalendarDate viewDate,
                                                  const EventsDialogOfficial& official);
