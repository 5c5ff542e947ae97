#include "shell/state/events_rows.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "calendar/day_numbers.h"
#include "calendar/numerals_and_names.h"
#include "calendar/persian_calendar.h"
#include "events/events_dialog.h"
#include "page/page_scale.h"
#include "resources/resource_ids.h"
#include "shell/platform/gdi_surface.h"
#include "shell/state/official_calendar_state.h"
#include "shell/rules/events_scroll.h"

namespace {
constexpr int32_t MonthKeyFactor = 100;

int32_t monthKey(CalendarDate viewDate) {
  const CalendarDate p = jdToJalali(gregorianToJd(viewDate));
  return p.year * MonthKeyFactor + p.month;
}

// The height of a row, in the font the list's paint starts with, in 96-DPI
// units at every resolution.
int32_t rowHeight(const WindowState& w, HWND list) {
  const auto heightOn = [](DrawingSurface& surface) {
    const TextMetrics m = surface.textMetrics();
    return m.height + m.externalLeading;
  };
  if (w.dpi == BaseDpi) {
    GdiSurface surface(w.page, list);
    return heightOn(surface);
  }
  ScaledSurface surface(std::make_unique<GdiSurface>(w.page, list), w.dpi);
  return heightOn(surface);
}

// The lines the list shows whole.
int32_t measuredVisibleRows(const WindowState& w, HWND list) {
  RECT client{};
  GetClientRect(list, &client);
  return visibleEventRows(MulDiv(client.bottom, BaseDpi, w.dpi), rowHeight(w, list));
}

// The rows of the shown month as the paint draws them.
std::vector<EventsDialogRow> shownRows(const WindowState& w) {
  const std::shared_ptr<const CalendarData> data = w.data.held();
  return eventsDialogRowTexts(*data, w.viewDate, arrangedEventsDialogOfficial(w.official));
}

void showScrollPosition(const WindowState& w) {
  if (w.eventsScrollBar == nullptr) return;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  info.nMax = w.eventsRows > 0 ? w.eventsRows - 1 : 0;
  info.nPage = static_cast<UINT>(w.eventsVisibleRows);
  info.nPos = w.eventsFirstRow;
  SetScrollInfo(w.eventsScrollBar, SB_CTL, &info, TRUE);
  // The bar stays in its place, greyed while every row is in sight.
  EnableScrollBar(w.eventsScrollBar, SB_CTL,
                  w.eventsRows > w.eventsVisibleRows ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
  InvalidateRect(w.eventsScrollBar, nullptr, TRUE);
}

// The rows are drawn again, and screen readers told that the rows in sight
// (the list's name) changed.
void redrawRows(HWND dialog) {
  RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, GetDlgItem(dialog, IDC_EVENTS_LIST), OBJID_CLIENT, CHILDID_SELF);
}

// The rows of the shown month as the data, the official calendar and the
// shown categories give them; another month starts at its top, and fewer
// rows than before (a removed occasion) back the first row up. True when
// anything changed.
bool computeEventRows(WindowState& w) {
  const int32_t key = monthKey(w.viewDate);
  const std::shared_ptr<const CalendarData> data = w.data.held();
  const EventsDialogOfficial official =
      eventsDialogOfficial(w.official, data, jdToJalali(gregorianToJd(w.viewDate)).year);
  const int32_t visible = measuredVisibleRows(w, GetDlgItem(w.eventsDialog, IDC_EVENTS_LIST));
  const int32_t rows = eventsDialogRows(*data, w.viewDate, official);
  const int32_t wanted = key == w.eventsMonthKey ? w.eventsFirstRow : 0;
  const int32_t first = clampFirstRow(wanted, rows, visible);
  const bool changed = key != w.eventsMonthKey || rows != w.eventsRows || visible != w.eventsVisibleRows ||
                       first != w.eventsFirstRow;
  w.eventsMonthKey = key;
  w.eventsRows = rows;
  w.eventsVisibleRows = visible;
  w.eventsFirstRow = first;
  return changed;
}
}  // namespace

int32_t eventRowLineHeight(const WindowState& w, HWND list) { return rowHeight(w, list); }

void startEventRows(WindowState& w) {
  w.eventsFirstRow = 0;
  w.eventsMonthKey = 0;
  computeEventRows(w);
  showScrollPosition(w);
}

void followEventRows(WindowState& w) {
  // A closed dialog is only hidden, and never shown again (the next one is
  // a new dialog, which starts its own rows): its rows are left alone.
  if (w.eventsDialog == nullptr || !IsWindowVisible(w.eventsDialog)) return;
  if (!computeEventRows(w)) return;
  showScrollPosition(w);
  redrawRows(w.eventsDialog);
}

void scrollEventRows(WindowState& w, HWND dialog, int32_t firstRow) {
  const int32_t row = clampFirstRow(firstRow, w.eventsRows, w.eventsVisibleRows);
  if (row == w.eventsFirstRow) return;
  w.eventsFirstRow = row;
  showScrollPosition(w);
  redrawRows(dialog);
}

EventRowAt eventRowAt(const WindowState& w, HWND list, POINT at) {
  const int32_t height = rowHeight(w, list);
  if (height <= 0 || at.y < 0) return {};
  // Row r is drawn from (r - first) row heights down: the first line is row first + 1.
  const int32_t line = MulDiv(at.y, BaseDpi, w.dpi) / height;
  const int32_t row = w.eventsFirstRow + line;
  if (line < 1 || row > w.eventsRows) return {};
  RECT client{};
  GetClientRect(list, &client);
  const RECT place{0, MulDiv(line * height, w.dpi, BaseDpi), client.right,
                   MulDiv((line + 1) * height, w.dpi, BaseDpi)};
  return {row, place};
}

std::u16string eventRowText(const WindowState& w, int32_t row) {
  const std::vector<EventsDialogRow> rows = shownRows(w);
  if (row < 1 || row > static_cast<int32_t>(rows.size())) return {};
  return rows[static_cast<size_t>(row - 1)].text;
}

std::u16string eventRowsInSight(const WindowState& w) {
  const std::vector<EventsDialogRow> rows = shownRows(w);
  std::u16string text;
  const int32_t end =
      std::min<int32_t>(w.eventsFirstRow + w.eventsVisibleRows, static_cast<int32_t>(rows.size()));
  for (int32_t i = w.eventsFirstRow; i < end; ++i) {
    const EventsDialogRow& r = rows[static_cast<size_t>(i)];
    if (!text.empty()) text += u"\n";
    if (r.day > 0) text += std::u16string(toPersianDigits(r.day).view()) + u": ";
    text += r.text;
  }
  return text;
}
