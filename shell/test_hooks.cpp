/*
 * Answers a registered window message that asks about the state of the running program. wParam
 * chooses the question, lParam carries its argument, and each answer is a single number. Texts
 * therefore travel as global atoms, dates as packed decimal digits, and structures one field at a
 * time. Marks and dialog rows are counted by drawing into a recorder rather than on the screen.
 * Some questions also act or keep something between calls, such as the ping count and the measured
 * text boxes.
 */
#include "shell/test_hooks.h"

#include <string>
#include <vector>

#include "calendar/day_numbers.h"
#include "calendar/persian_calendar.h"
#include "events/events_dialog.h"
#include "events/full_month_page.h"
#include "page/page_geometry.h"
#include "page/recording_surface.h"
#include "shell/app_state.h"
#include "shell/day_change.h"
#include "shell/flyout.h"
#include "shell/layout_test_hooks.h"
#include "shell/official_calendar_state.h"
#include "shell/tray_icon_picture.h"
#include "shell/reminders.h"
#include "shell/calendar_data_store.h"
#include "calendar/hijri_calendar.h"

namespace {
// Another process can look the text up by its atom. An atom's name holds at most 255 characters,
// so a longer text is cut, and 0, which is no atom, stands for an empty text. Each call adds a
// reference that lasts until it is deleted.
LRESULT atomOf(const std::u16string& text) {
  if (text.empty()) return 0;
  return GlobalAddAtomW(wide(text.substr(0, 255)).c_str());
}

// The page as the next paint draws it, recorded instead of painted.
LRESULT countPersonalMarks() {
  AppState& a = app();
  PageRecorder recorder;
  drawMonthPage({a.geometry, &recorder, nullptr, &localToday}, a.mode, a.viewDate);
  LRESULT marks = 0;
  for (const RecordedOp& op : recorder.ops) {
    // The condition adds 1 or 0, so other shapes, outlines and colours leave the count as it is.
    marks += op.kind == RecordedOp::RoundRect && op.filled && op.colour == PersonalMarkColour;
  }
  return marks;
}

LRESULT countEventsDialogRows(ATOM atom) {
  wchar_t wanted[256] = {};
  // An atom without a name leaves nothing to look for, so the answer is 0.
  if (GlobalGetAtomNameW(atom, wanted, 256) == 0) return 0;
  PageRecorder recorder;
  // The official occasions are arranged by Persian year, so the viewed Gregorian date is converted
  // through its day number first.
  const int32_t persianYear = jdToJalali(gregorianToJd(app().viewDate)).year;
  paintEventsDialog(*recorder.obtain(), app().viewDate, eventsDialogOfficial(persianYear), 0);
  LRESULT rows = 0;
  for (const RecordedOp& op : recorder.ops) {
    // Only a text equal to the wanted one as a whole counts, not one that contains it.
    rows += op.kind == RecordedOp::Text && wide(op.text) == wanted;
  }
  return rows;
}
}  // namespace

UINT testHookMessage() {
  // Windows gives the same number to every program that registers this name, so a sender needs
  // only the name. It is asked for once and then kept.
  static const UINT message = RegisterWindowMessageW(TestHookMessageName);
  return message;
}

namespace {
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

LRESULT trayPictureFact(TrayPictureFact fact) {
  return trayIconFact(readTrayIconFacts(app().trayPicture), fact);
}

// lParam 16 * day + fact.
LRESULT trayPictureOfDayFact(LPARAM lParam) {
  constexpr LPARAM DayStride = 16;
  // For example, 195 is day 12 (195 / 16) and fact 3 (195 % 16). Facts must stay below 16 or they
  // would run into the day.
  return trayIconFact(trayPictureOfDay(static_cast<int32_t>(lParam / DayStride)),
                      static_cast<TrayPictureFact>(lParam % DayStride));
}

// lParam -1 measures the page and answers how many boxes; 4 * i + side then
// reads side (left, top, right, bottom) of box i.
LRESULT pageTextBox(LPARAM lParam) {
  constexpr LPARAM BoxSides = 4;
  // Kept between messages so that the sides read one by one come from the same measurement. Until
  // a negative lParam fills it the list is empty, and reading a box gives 0. Afterwards 9 reads
  // the top of box 2, as 9 / 4 is 2 and 9 % 4 is 1.
  static std::vector<TextBox> boxes;
  if (lParam < 0) {
    boxes = measurePageTexts();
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

LRESULT windowFact(WindowFact fact) {
  switch (fact) {
    case WindowFact::OpensByTheClock: return opensByTheClock() ? 1 : 0;
    case WindowFact::ShownAsFlyout: return app().shownAsFlyout ? 1 : 0;
  }
  return 0;
}
}  // namespace

LRESULT answerTestHook(WPARAM wParam, LPARAM lParam) {
  static LRESULT pings = 0;
  AppState& a = app();
  const UINT command = static_cast<UINT>(lParam);
  switch (static_cast<TestHook>(wParam)) {
    case TestHook::TrayIconId: return a.trayIconId;
    case TestHook::PaintNow: UpdateWindow(a.window); return 0;
    case TestHook::Ping: return ++pings;
    // Reads the count without raising it, unlike Ping.
    case TestHook::PingCount: return pings;
    case TestHook::MenuState:
      // GetMenuState reports a missing item as 0xFFFFFFFF; going through int32_t makes that -1 in
      // a 64-bit result instead of 4294967295.
      return static_cast<LRESULT>(static_cast<int32_t>(GetMenuState(a.menuBar, command, MF_BYCOMMAND)));
    case TestHook::MenuText: {
      wchar_t text[64] = {};
      if (GetMenuStringW(a.menuBar, command, text, 64, MF_BYCOMMAND) <= 0) return 0;
      return GlobalAddAtomW(text);
    }
    case TestHook::ViewDate: {
      const CalendarDate v = a.viewDate;
      // The digits are packed from the year's size and the sign is put on the whole afterwards: 21
      // March 2025 gives 20250321, and 5 March of year -44 gives -440305. Packing the negative
      // year directly would give -439695, where month and day can no longer be read off.
      const LRESULT magnitude = (v.year < 0 ? -v.year : v.year) * 10000 + v.month * 100 + v.day;
      return v.year < 0 ? -magnitude : magnitude;
    }
    case TestHook::Mode: return a.mode;
    case TestHook::MidnightDelay: return midnightTimerDelay();
    case TestHook::TrayTip: return atomOf(a.trayTip);
    case TestHook::Dpi: return a.dpi;
    case TestHook::LinkWidth: return a.linkTextWidth;
    case TestHook::TrayPicture: return trayPictureFact(static_cast<TrayPictureFact>(lParam));
    case TestHook::ReminderFor:
      return remindIfDue(jdToGregorian(static_cast<JulianDay>(lParam))) ? 1 : 0;
    case TestHook::BalloonText: return atomOf(a.lastBalloonText);
    case TestHook::PersonalMarks: return countPersonalMarks();
    case TestHook::EventsDialogRows: return countEventsDialogRows(static_cast<ATOM>(lParam));
    case TestHook::HijriDateOf: {
      const CalendarDate h = jdToHijri(static_cast<JulianDay>(lParam));
      return h.year * 10000 + h.month * 100 + h.day;
    }
    case TestHook::DataVersion: return static_cast<LRESULT>(calendarDataVersionInUse());
    case TestHook::PageTextBox: return pageTextBox(lParam);
    case TestHook::TrayPictureOfDay: return trayPictureOfDayFact(lParam);
    case TestHook::WindowFacts: return windowFact(static_cast<WindowFact>(lParam));
  }
  return 0;
}
