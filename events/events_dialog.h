// The rows of the events dialog: every occasion of the shown Persian month.
#pragma once
#include "calendar/calendar_date.h"
#include "page/drawing_surface.h"

#include "events/lookups/official_occasions.h"

// The official occasions the dialog lists besides those of events.ini.
struct EventsDialogOfficial {
  const OfficialCalendar* calendar = nullptr;
  const OfficialYear* year = nullptr;  // arranged for the shown Persian year
  CategorySet shown = AllCategories;
};

// Drawn on the list view's surface.
void paintEventsDialog(DrawingSurface& surface, CalendarDate viewDate);
// With the official occasions, several rows a day, the first firstRow rows
// scrolled out of sight; returns the number of rows of the month.
int32_t paintEventsDialog(DrawingSurface& surface, CalendarDate viewDate,
                          const EventsDialogOfficial& official, int32_t firstRow);
