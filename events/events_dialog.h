// The rows of the events dialog: every occasion of the shown Persian month.
#pragma once
#include "calendar/calendar_date.h"
#include "occasions/calendar_data.h"
#include "page/drawing_surface.h"

// Drawn on the list view's surface.
void paintEventsDialog(DrawingSurface& surface, const CalendarData& data, CalendarDate viewDate);
