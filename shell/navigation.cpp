/*
 * Turns menu, list, edit and button input into a new mode or shown date. The month and year steps
 * hand the shown date, and except for the spin buttons also the typed year and the listed month,
 * to the navigation rules, store the answer in app().viewDate and ask for a repaint.
 * selectMonthFromList also renews app().input, whose startDay nextMonth and previousMonth pass on.
 */
#include "shell/navigation.h"

#include <commctrl.h>

#include <algorithm>

#include "calendar/hijri_calendar.h"
#include "resources/resource_ids.h"
#include "shell/calendar_data_owner.h"
#include "shell/app_state.h"
#include "shell/rules/navigation_rules.h"
#include "shell/tray_icon.h"

namespace {
std::u16string controlText(HWND control, size_t units) {
  wchar_t buffer[MonthTextBufferUnits > YearTextBufferUnits ? MonthTextBufferUnits
                                                            : YearTextBufferUnits] = {};
  const LRESULT length =
      SendMessageW(control, WM_GETTEXT, units, reinterpret_cast<LPARAM>(buffer));
  // A negative answer, such as CB_ERR, gives empty text, and a longer length is cut to units - 1,
  // the room left beside the terminating null.
  const size_t n = length < 0 ? 0 : std::min(static_cast<size_t>(length), units - 1);
  return std::u16string(reinterpret_cast<const char16_t*>(buffer), n);
}
}  // namespace

int32_t readTypedYear() { return parseTypedYear(controlText(app().yearEdit, YearTextBufferUnits)); }

std::u16string listText(HWND list) { return controlText(list, MonthTextBufferUnits); }

int32_t listMonthIndex(CalendarMode mode) {
  const int32_t index = findMonthIndex(listText(monthListOf(mode)), monthNames(mode));
  // A list whose text matches no month name falls back to the month of the shown date.
  return index >= 0 ? index : shownMonthIndex(calendarData().hijri, mode, app().viewDate);
}

void setMode(CalendarMode mode) {
  AppState& a = app();
  a.mode = mode;
  // Indexed by mode, so the order must follow the values of CalendarMode.
  const UINT ids[] = {IDM_JALALI_MODE, IDM_MILADI_MODE, IDM_HIJRI_MODE};
  CheckMenuItem(a.menuBar, ids[mode], MF_BYCOMMAND | MF_CHECKED);
  for (int other = 0; other < 3; ++other) {
    if (other != mode) CheckMenuItem(a.menuBar, ids[other], MF_BYCOMMAND | MF_UNCHECKED);
  }
  invalidatePage();
}

void goToToday() {
  // mainWindowProc refreshes app().today for the messages that use the clock; a call from
  // elsewhere could show an old date.
  app().viewDate = calendarDate(app().today);
  refreshTrayIcon();
  invalidatePage();
}

LRESULT selectMonthFromList(HWND window, WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != CBN_SELCHANGE) return 0;
  AppState& a = app();
  const int32_t typed = readTypedYear();
  const MonthListOutcome outcome =
      selectListMonth(calendarData().hijri, a.mode, a.viewDate, a.input, typed, listMonthIndex(a.mode));
  a.viewDate = outcome.viewDate;
  a.input = outcome.input;
  invalidatePage();
  return outcome.fallback ? DefWindowProcW(window, WM_COMMAND, wParam, lParam) : 0;
}

LRESULT CALLBACK yearEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  AppState& a = app();
  if (message != WM_KEYDOWN || wParam != VK_RETURN) {
    return CallWindowProcW(a.previousEditProc, edit, message, wParam, lParam);
  }
  SYSTEMTIME now;
  // The key goes to the edit, not through mainWindowProc, so app().today may be stale and the
  // clock is read here.
  GetLocalTime(&now);
  const int32_t typed = readTypedYear();
  a.viewDate = enterTypedYear(calendarData().hijri, a.mode, a.viewDate, typed, listMonthIndex(a.mode), calendarDate(now));
  invalidatePage();
  return 0;
}

LRESULT onSpinNotify(LPARAM lParam) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  // Other notices need not carry the NMUPDOWN fields, so the code is checked before the wider
  // cast.
  if (header == nullptr || header->code != UDN_DELTAPOS) return 0;
  const auto* change = reinterpret_cast<const NMUPDOWN*>(lParam);
  const int32_t step = spinStep(change->iDelta);
  if (step == 0) return 0;
  app().viewDate = spinYear(calendarData().hijri, app().mode, app().viewDate, step);
  invalidatePage();
  return 0;
}

void nextMonth() {
  AppState& a = app();
  const int32_t typed = readTypedYear();
  a.viewDate = nextMonthDate(calendarData().hijri, a.mode, a.viewDate, typed, listMonthIndex(a.mode),
                             a.input.startDay);
  invalidatePage();
}

void previousMonth() {
  AppState& a = app();
  const int32_t typed = readTypedYear();
  a.viewDate = previousMonthDate(calendarData().hijri, a.mode, a.viewDate, typed,
                                 listMonthIndex(a.mode), a.input.startDay);
  invalidatePage();
}
