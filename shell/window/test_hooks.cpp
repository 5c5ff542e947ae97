#include "shell/window/test_hooks.h"

#include "shell/window/day_selection.h"

#include <string>
#include <vector>

#include "calendar/day_numbers.h"
#include "calendar/persian_calendar.h"
#include "events/events_dialog.h"
#include "events/full_month_page.h"
#include "page/page_geometry.h"
#include "page/recording_surface.h"
#include "resources/resource_ids.h"
#include "shell/stores/calendar_data_owner.h"
#include "shell/state/window_state.h"
#include "shell/window/day_change.h"
#include "shell/state/events_rows.h"
#include "shell/tray/flyout.h"
#include "shell/window/layout_test_hooks.h"
#include "shell/state/official_calendar_state.h"
#include "shell/tray/tray_icon_picture.h"
#include "shell/tray/reminders.h"
#include "shell/stores/calendar_data_store.h"
#include "calendar/hijri_calendar.h"

namespace {
LRESULT atomOf(const std::u16string& text) {
  if (text.empty()) return 0;
  return GlobalAddAtomW(wide(text.substr(0, 255)).c_str());
}

// The page as the next paint draws it, recorded instead of painted.
LRESULT countPersonalMarks(const WindowState& w) {
  PageRecorder recorder;
  drawMonthPage({w.geometry, &recorder, localToday(), w.data.value()}, w.mode, w.viewDate);
  LRESULT marks = 0;
  for (const RecordedOp& op : recorder.ops) {
    marks += op.kind == RecordedOp::RoundRect && op.filled && op.colour == PersonalMarkColour;
  }
  return marks;
}

LRESULT countEventsDialogRows(WindowState& w, ATOM atom) {
  wchar_t wanted[256] = {};
  if (GlobalGetAtomNameW(atom, wanted, 256) == 0) return 0;
  const int32_t persianYear = jdToJalali(gregorianToJd(w.viewDate)).year;
  const EventsDialogOfficial official = eventsDialogOfficial(w.official, w.data.held(), persianYear);
  LRESULT rows = 0;
  for (const EventsDialogRow& row : eventsDialogRowTexts(w.data.value(), w.viewDate, official)) {
    rows += wide(row.text) == wanted;
  }
  return rows;
}

// What the tip over the events dialog's rows shows at height y of the list.
LRESULT eventRowTextAt(const WindowState& w, LPARAM y) {
  if (w.eventsDialog == nullptr) return 0;
  HWND list = GetDlgItem(w.eventsDialog, IDC_EVENTS_LIST);
  const POINT at{1, static_cast<LONG>(y)};
  return atomOf(eventRowText(w, eventRowAt(w, list, at).row));
}
}  // namespace

namespace {
UINT hookMessage = 0;  // 0 while the hooks are off: no message is registered
}  // namespace

void enableTestHooks(bool enabled) {
  hookMessage = enabled ? RegisterWindowMessageW(TestHookMessageName) : 0;
}

bool isTestHookMessage(UINT message) { return hookMessage != 0 && message == hookMessage; }

namespace {
LRESULT menuPlace(HMENU bar, UINT command) {
  for (int sub = 0; sub < GetMenuItemCount(bar); ++sub) {
    HMENU menu = GetSubMenu(bar, sub);
    for (int i = 0; menu != nullptr && i < GetMenuItemCount(menu); ++i) {
      if (GetMenuItemID(menu, i) == command) return sub * 1000 + i;
    }
  }
  return -1;
}

LRESULT trayIconFact(const TrayIconFacts& f, TrayPictureFact fact) {
  switch (fact) {
    case TrayPictureFact::Size: return f.size;
    case TrayPictureFact::InkPixels: return f.inkPixels;
    case TrayPictureFact::InkLevel: return f.inkLevel;
    case TrayPictureFact::SoftPixels: return f.softPixels;
    case TrayPictureFact::ClearPixels: return f.clearPixels;
    case TrayPictureFact::InkHeight: return f.inkHeight;
    case TrayPictureFact::LightPixels: return f.lightPixels;
    case TrayPictureFact::DarkPixels: return f.darkPixels;
  }
  return 0;
}

LRESULT trayPictureFact(const WindowState& w, TrayPictureFact fact) {
  return trayIconFact(readTrayIconFacts(w.trayPicture), fact);
}

// lParam 16 * day + fact.
LRESULT trayPictureOfDayFact(LPARAM lParam) {
  constexpr LPARAM DayStride = 16;
  return trayIconFact(trayPictureOfDay(static_cast<int32_t>(lParam / DayStride)),
                      static_cast<TrayPictureFact>(lParam % DayStride));
}

// lParam -1 measures the page and answers how many boxes; 4 * i + side then
// reads side (left, top, right, bottom) of box i.
LRESULT pageTextBox(const WindowState& w, LPARAM lParam) {
  constexpr LPARAM BoxSides = 4;
  static std::vector<TextBox> boxes;
  if (lParam < 0) {
    boxes = measurePageTexts(w);
    return static_cast<LRESULT>(boxes.size());
  }
  const size_t i = static_cast<size_t>(lParam / BoxSides);
  if (i >= boxes.size()) return 0;
  const TextBox& b = boxes[i];
  switch (lParam % BoxSides) {
    case 0: return b.left;
    case 1: return b.top;
    case 2: return b.right;
    default: return b.bottom;
  }
}

LRESULT windowFact(const WindowState& w, WindowFact fact) {
  switch (fact) {
    case WindowFact::OpensByTheClock: return opensByTheClock() ? 1 : 0;
    case WindowFact::ShownAsFlyout: return w.shownAsFlyout ? 1 : 0;
  }
  return 0;
}
}  // namespace

LRESULT answerTestHook(WindowState& w, WPARAM wParam, LPARAM lParam) {
  const UINT command = static_cast<UINT>(lParam);
  switch (static_cast<TestHook>(wParam)) {
    case TestHook::TrayIconId: return w.trayIconId;
    case TestHook::PaintNow: UpdateWindow(w.window); return 0;
    case TestHook::Ping: return ++w.pings;
    case TestHook::PingCount: return w.pings;
    case TestHook::MenuState:
      return static_cast<LRESULT>(static_cast<int32_t>(GetMenuState(w.menuBar, command, MF_BYCOMMAND)));
    case TestHook::MenuText: {
      wchar_t text[64] = {};
      if (GetMenuStringW(w.menuBar, command, text, 64, MF_BYCOMMAND) <= 0) return 0;
      return GlobalAddAtomW(text);
    }
    case TestHook::ViewDate: {
      const CalendarDate v = w.viewDate;
      const LRESULT magnitude = (v.year < 0 ? -v.year : v.year) * 10000 + v.month * 100 + v.day;
      return v.year < 0 ? -magnitude : magnitude;
    }
    case TestHook::Mode: return w.mode;
    case TestHook::MidnightDelay: return w.midnightDelay;
    case TestHook::TrayTip: return atomOf(w.trayTip);
    case TestHook::Dpi: return w.dpi;
    case TestHook::LinkWidth: return w.linkTextWidth;
    case TestHook::TrayPicture: return trayPictureFact(w, static_cast<TrayPictureFact>(lParam));
    case TestHook::MenuPlace: return menuPlace(w.menuBar, command);
    case TestHook::MenuItemCount: return GetMenuItemCount(GetSubMenu(w.menuBar, static_cast<int>(lParam)));
    case TestHook::ReminderFor:
      return dueReminder(w, jdToGregorian(static_cast<JulianDay>(lParam))).empty() ? 0 : 1;
    case TestHook::ReminderText: return atomOf(dueReminder(w, jdToGregorian(static_cast<JulianDay>(lParam))));
    case TestHook::BalloonText: return atomOf(w.lastBalloonText);
    case TestHook::PersonalMarks: return countPersonalMarks(w);
    case TestHook::EventsDialogRows: return countEventsDialogRows(w, static_cast<ATOM>(lParam));
    case TestHook::EventRowTextAt: return eventRowTextAt(w, lParam);
    case TestHook::EventRowsInSight: return atomOf(eventRowsInSight(w));
    case TestHook::HijriDateOf: {
      const CalendarDate h = jdToHijri(w.data.value().hijri, static_cast<JulianDay>(lParam));
      return h.year * 10000 + h.month * 100 + h.day;
    }
    case TestHook::DataVersion: return static_cast<LRESULT>(w.data.versionInUse());
    case TestHook::SelectedDay: return static_cast<LRESULT>(w.selectedDay);
    case TestHook::DayTipText: return w.dayTipText.empty() ? 0 : atomOf(w.dayTipText);
    case TestHook::RowStep: return static_cast<LRESULT>(shownRowStep(w));
    case TestHook::PageTextBox: return pageTextBox(w, lParam);
    case TestHook::TrayPictureOfDay: return trayPictureOfDayFact(lParam);
    case TestHook::WindowFacts: return windowFact(w, static_cast<WindowFact>(lParam));
    case TestHook::PageLayout: return sendPageLayout(w, reinterpret_cast<HWND>(lParam)) ? 1 : 0;
    case TestHook::ControlTextRoom: return controlTextRoom(w, static_cast<int32_t>(lParam));
  }
  return 0;
}
