#include "shell/window/navigation.h"

#include <commctrl.h>

#include <algorithm>

#include "calendar/hijri_calendar.h"
#include "resources/resource_ids.h"
#include "shell/stores/calendar_data_owner.h"
#include "shell/state/window_state.h"
#include "shell/rules/navigation_rules.h"
#include "shell/tray/tray_icon.h"
#include "shell/stores/user_settings.h"
#include "shell/state/view.h"

namespace {
std::u16string controlText(HWND control, size_t units) {
  wchar_t buffer[MonthTextBufferUnits > YearTextBufferUnits ? MonthTextBufferUnits : YearTextBufferUnits] =
      {};
  const LRESULT length = SendMessageW(control, WM_GETTEXT, units, reinterpret_cast<LPARAM>(buffer));
  const size_t n = length < 0 ? 0 : std::min(static_cast<size_t>(length), units - 1);
  return std::u16string(reinterpret_cast<const char16_t*>(buffer), n);
}
}  // namespace

int32_t readTypedYear(const WindowState& w) {
  if (w.yearEditTextKnown) return parseTypedYear(u16(w.yearEditText));
  return parseTypedYear(controlText(w.yearEdit, YearTextBufferUnits));
}

std::u16string listText(HWND list) { return controlText(list, MonthTextBufferUnits); }

int32_t listMonthIndex(const WindowState& w, CalendarMode mode) {
  const int32_t index = findMonthIndex(listText(monthListOf(w, mode)), monthNames(mode));
  return index >= 0 ? index : shownMonthIndex(w.data.value().hijri, mode, w.viewDate);
}

void setMode(WindowState& w, CalendarMode mode) {
  const UINT ids[] = {IDM_JALALI_MODE, IDM_MILADI_MODE, IDM_HIJRI_MODE};
  CheckMenuItem(w.menuBar, ids[mode], MF_BYCOMMAND | MF_CHECKED);
  for (int other = 0; other < 3; ++other) {
    if (other != mode) CheckMenuItem(w.menuBar, ids[other], MF_BYCOMMAND | MF_UNCHECKED);
  }
  showMode(w, mode);
}

namespace {
constexpr const wchar_t* ModeValue = L"CalendarMode";
}  // namespace

CalendarMode rememberedMode() { return startMode(readUserSetting(ModeValue, ModeJalali)); }

// Jalali Mode, the first start's, leaves no value behind.
void chooseMode(WindowState& w, CalendarMode mode) {
  setMode(w, mode);
  if (mode == ModeJalali) {
    deleteUserSetting(ModeValue);
  } else {
    writeUserSetting(ModeValue, static_cast<DWORD>(mode));
  }
}

void goToToday(WindowState& w) {
  refreshTrayIcon(w);
  setView(w, calendarDate(w.today));
}

LRESULT selectMonthFromList(WindowState& w, WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != CBN_SELCHANGE) return 0;
  const int32_t typed = readTypedYear(w);
  const MonthListOutcome outcome =
      selectListMonth(w.data.value().hijri, w.mode, w.viewDate, w.input, typed, listMonthIndex(w, w.mode));
  w.input = outcome.input;
  setView(w, outcome.viewDate);
  return outcome.fallback ? DefWindowProcW(w.window, WM_COMMAND, wParam, lParam) : 0;
}

LRESULT CALLBACK yearEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowState& w = windowStateOf(edit);
  if (message != WM_KEYDOWN || wParam != VK_RETURN) {
    return CallWindowProcW(w.previousEditProc, edit, message, wParam, lParam);
  }
  SYSTEMTIME now;
  GetLocalTime(&now);
  const int32_t typed = readTypedYear(w);
  setView(w, enterTypedYear(w.data.value().hijri, w.mode, w.viewDate, typed, listMonthIndex(w, w.mode),
                            calendarDate(now)));
  return 0;
}

LRESULT onSpinNotify(WindowState& w, LPARAM lParam) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header == nullptr || header->code != UDN_DELTAPOS) return 0;
  const auto* change = reinterpret_cast<const NMUPDOWN*>(lParam);
  const int32_t step = spinStep(change->iDelta);
  if (step == 0) return 0;
  setView(w, spinYear(w.data.value().hijri, w.mode, w.viewDate, step));
  return 0;
}

void nextMonth(WindowState& w) {
  const int32_t typed = readTypedYear(w);
  setView(w, nextMonthDate(w.data.value().hijri, w.mode, w.viewDate, typed, listMonthIndex(w, w.mode),
                           w.input.startDay));
}

void previousMonth(WindowState& w) {
  const int32_t typed = readTypedYear(w);
  setView(w, previousMonthDate(w.data.value().hijri, w.mode, w.viewDate, typed, listMonthIndex(w, w.mode),
                               w.input.startDay));
}

void stepYear(WindowState& w, int32_t step) {
  setView(w, spinYear(w.data.value().hijri, w.mode, w.viewDate, step));
}
