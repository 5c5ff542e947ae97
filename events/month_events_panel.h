// The holiday list under the grid: up to seven holidays of the shown month.
#pragma once
#include <cstdint>

#include "page/month_page.h"
#include "page/page_bands.h"

inline constexpr int32_t MaxPanelRows = 7;

struct PanelEntry {
  int32_t day;
  int32_t month;
  int32_t year;
};

// The holidays of the shown month, by their Persian dates.
struct PanelList {
  const CalendarData& data;
  PanelEntry entries[MaxPanelRows] = {};
  int32_t count = 0;
  bool full() const { return count >= MaxPanelRows; }
  void addIfHoliday(CalendarDate persian);
};

// Where the rows go: the right end of their texts, the first row's top, the
// step from one row to the next, and where the first row's letters begin
// (NoListRows when no row shows a text).
struct PanelRows {
  int32_t right;
  int32_t top;
  int32_t step;
  int32_t textTop = NoListRows;
};

PanelList collectMonthHolidays(const CalendarData& data, CalendarMode mode, CalendarDate view);
// Measured on s, which is left with the rows' font selected.
PanelRows planMonthEventRows(DrawingSurface& s, const PageContext& page, CalendarMode mode, CalendarDate view,
                             const PanelList& list);
void drawMonthEventsPanel(const PageContext& page, CalendarMode mode, CalendarDate view,
                          const PanelList& list, const PanelRows& rows);
