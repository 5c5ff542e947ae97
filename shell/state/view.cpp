#include "shell/state/view.h"

#include <string>
#include <string_view>

#include "calendar/day_numbers.h"
#include "calendar/hijri_calendar.h"
#include "shell/stores/calendar_data_owner.h"
#include "shell/rules/shown_month.h"

namespace {
// An edit given its own text again repaints itself and loses its caret
// place and selection; a month's step keeps the year eleven times in twelve,
// so the text is set only when it differs from what the edit holds (which
// may be a year typed but not entered). The edit is asked only when that is
// not known.
void showYear(WindowState& w, const std::wstring& year) {
  if (!w.yearEditTextKnown) {
    wchar_t held[YearTextBufferUnits] = {};
    const LRESULT length =
        SendMessageW(w.yearEdit, WM_GETTEXT, YearTextBufferUnits, reinterpret_cast<LPARAM>(held));
    w.yearEditText.assign(held, length > 0 ? static_cast<size_t>(length) : 0);
    w.yearEditTextKnown = true;
  }
  if (w.yearEditText == year) return;
  // Its change notification forgets the text, which is this one from now on.
  SendMessageW(w.yearEdit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(year.c_str()));
  w.yearEditText = year;
  w.yearEditTextKnown = true;
}

void showInControls(WindowState& w) {
  const ShownMonth shown = shownMonth(w.data.value().hijri, w.mode, w.viewDate);
  showYear(w, wide(shown.yearText));
  SendMessageW(monthListOf(w, w.mode), CB_SETCURSEL, static_cast<WPARAM>(shown.monthIndex), 0);
}

// A screen reader announces a changed name; the same name is not set again.
void nameThePage(WindowState& w) {
  const std::wstring name = wide(pageName(w.data.value().hijri, w.mode, w.viewDate, calendarDate(w.today)));
  if (name == w.pageNameText) return;
  w.pageNameText = name;
  SetWindowTextW(w.pageName, name.c_str());
}

void showModeControls(const WindowState& w) {
  ShowWindow(w.jalaliMonthList, w.mode == ModeJalali ? SW_SHOW : SW_HIDE);
  ShowWindow(w.miladiMonthList, w.mode == ModeMiladi ? SW_SHOW : SW_HIDE);
  ShowWindow(w.hijriMonthList, w.mode == ModeHijri ? SW_SHOW : SW_HIDE);
  ShowWindow(w.eventsButton, w.mode == ModeJalali ? SW_SHOW : SW_HIDE);
}
}  // namespace

void setView(WindowState& w, CalendarDate date) {
  // The Hijri page exists only for the years of the month table.
  if (w.mode == ModeHijri) date.year = clampYear(w.data.value().hijri.limits, date.year, ModeHijri);
  // A day chosen on the page stays chosen only while the view is on it.
  if (w.selectedDay != 0 && gregorianToJd(date) != w.selectedDay) w.selectedDay = 0;
  w.viewDate = date;
  showInControls(w);
  nameThePage(w);
  invalidatePage(w);
}

void showMode(WindowState& w, CalendarMode mode) {
  w.mode = mode;
  showModeControls(w);
  setView(w, w.viewDate);
}
