/*
 * Tests the official occasions in the running program against what the driver works out itself
 * from the same file and calendar functions. Commands change the month, the shown categories or
 * the open dialog; hooks, scroll state and captured pixels then tell what the program made of it.
 * The checks share one program, one official file and one registry value, so they switch
 * categories back and rewrite the file's original text before they end. The tray icon must be
 * added before its tooltip is read, and the stored setting is deleted last because switching a
 * category writes it.
 */
#include "tests/e2e/official_checks.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "calendar/day_numbers.h"
#include "calendar/persian_calendar.h"
#include "events/events_dialog.h"
#include "reader/program_directory.h"
#include "occasions/occasions.h"
#include "occasions/official_file.h"
#include "resources/resource_ids.h"
#include "tests/e2e/checks.h"
#include "shell/rules/reminder_text.h"
#include "tests/e2e/screen_capture.h"

namespace {
constexpr UINT PrevMonthButton = 5;
constexpr UINT NextMonthButton = 6;
constexpr UINT EventsButton = 7;

// Returns how many rows of the events dialog carry the text. A pointer would mean nothing in the
// other process, so the text travels as a global atom, which holds at most 255 characters.
LRESULT rowsWithText(const Velmora& v, const std::wstring& text) {
  const ATOM atom = GlobalAddAtomW(text.c_str());
  const LRESULT rows = v.hook(TestHook::EventsDialogRows, atom);
  // Deleted only after the hook has answered, as the program needs the atom while it looks up the
  // text.
  GlobalDeleteAtom(atom);
  return rows;
}

// A national occasion of the shown (today's) Persian month that only the
// official file names; empty when the month has none.
std::u16string officialOnlyTitle(const OfficialCalendar& official) {
  // The official year is arranged once for today's Persian year, then the month's days are
  // searched from the 1st on; the first match in day order wins.
  const CalendarDate p = jdToJalali(gregorianToJd(localToday()));
  const OfficialYear year = arrangeOfficialYear(official, programHijri(), p.year);
  for (int32_t d = 1; d <= jalaliMonthDays(p.year, p.month); ++d) {
    const JulianDay jd = jalaliToJd(p.year, p.month, d);
    for (const OfficialOccasion* o : officialOccasionsOn(official, year, jd, AllCategories, {})) {
      if (o->category == OccasionCategory::National && !o->sameAsEventsIni) return o->title;
    }
  }
  return {};
}

// The stored HiddenOccasionCategories; 0xFFFFFFFF when there is none.
DWORD storedHiddenCategories() {
  DWORD value = 0;
  DWORD size = sizeof value;
  // Only a DWORD is accepted, so a value of another type also counts as none. The all-ones answer
  // stays distinct from a stored 0, which means that no category is hidden.
  if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Velmora", L"HiddenOccasionCategories", RRF_RT_REG_DWORD,
                   nullptr, &value, &size) != ERROR_SUCCESS) {
    return 0xFFFFFFFF;
  }
  return value;
}

// SB_CTL is used because the bar is a control of its own, not part of a window's frame. cbSize and
// fMask must be set before the call.
SCROLLINFO scrollOf(HWND bar) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(bar, SB_CTL, &info);
  return info;
}

// Each step relies on the position the one before it left, so the keys, the wheel and the page
// step must keep their order.
void checkScrolling(const Velmora& v) {
  v.command(EventsButton);
  HWND dialog = visibleEventsDialog(v);
  check(dialog != nullptr, "the events dialog is open");
  if (dialog == nullptr) return;
  // Has the pending paint done before the scroll state is read for the first time.
  UpdateWindow(dialog);
  v.sync();
  HWND bar = FindWindowExW(dialog, nullptr, L"ScrollBar", nullptr);
  HWND list = GetDlgItem(dialog, IDC_EVENTS_LIST);
  check(bar != nullptr && list != nullptr, "the events dialog has a scroll bar beside its rows");
  if (bar == nullptr || list == nullptr) return;
  const SCROLLINFO start = scrollOf(bar);
  // nMax is the last row's index, not the count: 40 rows give nMax 39, and with 12 in sight the
  // last top row is 39 + 1 - 12 = 28.
  const int lastTop = start.nMax + 1 - static_cast<int>(start.nPage);
  // The later steps need a month with more rows than fit; otherwise End and Down would have
  // nowhere to go.
  check(start.nMax + 1 > static_cast<int>(start.nPage) && start.nPos == 0,
        "the month's rows do not all fit: the dialog starts at its first row",
        std::to_string(start.nMax + 1) + " rows, " + std::to_string(start.nPage) + " in sight");
  // Sent straight to the list, so the result does not depend on which window has the keyboard
  // focus.
  SendMessageW(list, WM_KEYDOWN, VK_END, 0);
  checkEqual(scrollOf(bar).nPos, lastTop, "End scrolls to the month's last page");
  SendMessageW(list, WM_KEYDOWN, VK_HOME, 0);
  checkEqual(scrollOf(bar).nPos, 0, "Home scrolls back to its first row");
  SendMessageW(list, WM_KEYDOWN, VK_DOWN, 0);
  checkEqual(scrollOf(bar).nPos, 1, "Down scrolls one row");
  // One notch up from row 1 ends at 0 however many rows a notch moves, so this checks the
  // direction and the stop at the top, not the step.
  SendMessageW(list, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
  checkEqual(scrollOf(bar).nPos, 0, "the wheel scrolls back up");
  // Sent to the dialog with the bar in lParam, as a scroll bar control tells its parent of a
  // click.
  SendMessageW(dialog, WM_VSCROLL, SB_PAGEDOWN, reinterpret_cast<LPARAM>(bar));
  check(scrollOf(bar).nPos > 1, "the scroll bar pages down");
  // The rows follow the shown month while the dialog is open: another
  // month starts at its top, and back again the range is this month's.
  v.command(NextMonthButton);
  checkEqual(scrollOf(bar).nPos, 0, "another month shown under the open dialog starts at its first row");
  // Scrolls away from the top first, so that the 0 expected back on the month can only come from a
  // reset.
  SendMessageW(list, WM_KEYDOWN, VK_END, 0);
  v.command(PrevMonthButton);
  const SCROLLINFO back = scrollOf(bar);
  checkEqual(back.nPos, 0, "back on the month, the dialog starts at its first row again");
  check(back.nMax == start.nMax && back.nPage == start.nPage,
        "back on the month, the scroll range is the month's again",
        std::to_string(back.nMax + 1) + " rows, " + std::to_string(back.nPage) + " in sight");
  // A paint draws what the scroll state says and changes none of it.
  SendMessageW(list, WM_KEYDOWN, VK_DOWN, 0);
  RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  v.sync();
  const SCROLLINFO painted = scrollOf(bar);
  // Position 1 comes from the Down key just sent; at 0 a paint that reset the position would go
  // unnoticed.
  check(painted.nPos == 1 && painted.nMax == start.nMax && painted.nPage == start.nPage,
        "a paint of the dialog leaves its scroll position and range as they were");
  SendMessageW(dialog, WM_CLOSE, 0, 0);
}

// With one official occasion today (a file that holds only it), the tray
// tooltip names it on its last line, after the date; hidden with its
// category, it is named no more.
void checkTrayTipNamesTodaysOccasion(const Velmora& v) {
  const std::wstring path = wideText(programDirectory() + std::u16string(OfficialFileName));
  // Kept in memory and written back at the end, as the file is replaced for the duration of the
  // check.
  const std::string original = readFile(path);
  const CalendarDate p = jdToJalali(gregorianToJd(localToday()));
  const std::wstring title = wideText(u"تنها مناسبت رسمی امروز");
  // The whole file becomes one line for today: on Persian 7/15 it begins "persian | 7/15 |
  // national | - | " and ends with the title.
  writeFile(path, "persian | " + std::to_string(p.month) + "/" + std::to_string(p.day) +
                      " | national | - | " + utf8(title) + "\r\n");
  v.command(IDM_GO_TO_TODAY);
  v.command(IDM_GO_TO_TODAY);
  const std::wstring tip = atomText(v.hook(TestHook::TrayTip));
  const size_t lastLine = tip.rfind(L'\n');
  // lastLine > 0 requires some text before the line break, so a tooltip holding only the title
  // does not pass.
  check(lastLine != std::wstring::npos && lastLine > 0 && tip.substr(lastLine + 1) == title,
        "the tray tooltip names today's official occasion on its last line, after the date", utf8(tip));
  v.command(IDM_SHOW_NATIONAL);
  v.command(IDM_GO_TO_TODAY);
  check(atomText(v.hook(TestHook::TrayTip)).find(title) == std::wstring::npos,
        "hidden with its category, the tooltip names it no more");
  // The command toggles, so this second use brings the category back for the checks that follow.
  v.command(IDM_SHOW_NATIONAL);
  writeFile(path, original);
  v.command(IDM_GO_TO_TODAY);
  v.command(IDM_GO_TO_TODAY);
}

// The list's pixels once the program has painted what is pending.
Capture paintedList(const Velmora& v, HWND list) {
  v.sync();
  return captureClientArea(list);
}

// The same after a repaint of the whole dialog: what the scroll state draws.
Capture repaintedList(const Velmora& v, HWND dialog, HWND list) {
  // The whole dialog is invalidated and painted at once, which gives a reference picture for
  // comparison with what a scroll alone has drawn.
  RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  return paintedList(v, list);
}

// The drawn rows, not only the scroll bar, follow a key sent the moment the
// dialog opens, before its first paint was waited for.
void checkDrawnRowsFollowTheScroll(const Velmora& v) {
  SetCursorPos(0, 0);  // no tip over the rows
  v.command(EventsButton);
  HWND dialog = visibleEventsDialog(v);
  HWND list = dialog != nullptr ? GetDlgItem(dialog, IDC_EVENTS_LIST) : nullptr;
  check(list != nullptr, "the events dialog is open with its rows");
  if (list == nullptr) return;
  // Sent without the UpdateWindow and sync that checkScrolling does first, because the key has to
  // arrive before the first paint was waited for.
  SendMessageW(list, WM_KEYDOWN, VK_END, 0);
  const Capture atEnd = paintedList(v, list);
  // Two failed captures would be equal, so the first must hold rows before the comparison counts.
  check(!atEnd.rows.empty() && atEnd.rows == repaintedList(v, dialog, list).rows,
        "End sent as the dialog opens draws the rows it scrolled to");
  SendMessageW(list, WM_KEYDOWN, VK_HOME, 0);
  const Capture atTop = paintedList(v, list);
  // Holds only when the month has more rows than fit, which checkScrolling has tested before.
  check(atTop.rows != atEnd.rows, "Home draws other rows than End");
  check(atTop.rows == repaintedList(v, dialog, list).rows, "Home draws the first rows");
  // A paint of the list alone (another window uncovering it) draws the rows too.
  RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  check(paintedList(v, list).rows == atTop.rows, "a paint of the list alone draws its rows");
  SendMessageW(dialog, WM_CLOSE, 0, 0);
}

// Consecutive equal texts once.
std::vector<std::u16string> runs(const std::vector<std::u16string>& texts) {
  std::vector<std::u16string> out;
  for (const std::u16string& t : texts) {
    if (!t.empty() && (out.empty() || out.back() != t)) out.push_back(t);
  }
  return out;
}

// The tip over each row in sight gives the row's whole text, long titles
// too, and screen readers get the rows in sight after their days.
void checkRowTextsForTipAndScreenReaders(const Velmora& v, const OfficialCalendar& official) {
  v.command(EventsButton);
  HWND dialog = visibleEventsDialog(v);
  HWND list = dialog != nullptr ? GetDlgItem(dialog, IDC_EVENTS_LIST) : nullptr;
  if (list == nullptr) return;
  v.sync();
  const CalendarDate today = localToday();
  const OfficialYear year =
      arrangeOfficialYear(official, programHijri(), jdToJalali(gregorianToJd(today)).year);
  std::vector<std::u16string> expected;
  for (const EventsDialogRow& r :
       eventsDialogRowTexts(programData(), today, {&official, &year, AllCategories})) {
    expected.push_back(r.text);
  }
  RECT client{};
  GetClientRect(list, &client);
  std::vector<std::u16string> tips;
  // A row is many pixels high, so its text comes back many times in a row; runs() folds these into
  // one entry.
  for (int y = 0; y < client.bottom; ++y) {
    const std::wstring tip = atomText(v.hook(TestHook::EventRowTextAt, y));
    tips.emplace_back(tip.begin(), tip.end());
  }
  const std::vector<std::u16string> shown = runs(tips);
  // The expected rows are folded as well, because neighbouring rows with equal texts cannot be
  // told apart by pixel.
  const std::vector<std::u16string> wanted = runs(expected);
  // The rows in sight must be the first of the expected ones, as the dialog has just opened at its
  // top. The size test has to come before std::equal, which reads as many entries of wanted as
  // shown has.
  check(shown.size() >= 3 && shown.size() <= wanted.size() &&
            std::equal(shown.begin(), shown.end(), wanted.begin()),
        "the tip over each row in sight gives its whole text", std::to_string(shown.size()) + " rows");
  const std::wstring sight = atomText(v.hook(TestHook::EventRowsInSight));
  // The test for an empty list protects expected[0]. Only the first 40 characters are looked for;
  // substr takes the whole text when it is shorter.
  check(!expected.empty() && sight.find(wideText(expected[0]).substr(0, 40)) != std::wstring::npos &&
            sight.find(L": ") != std::wstring::npos,
        "screen readers get the rows in sight after their days");
  SendMessageW(dialog, WM_CLOSE, 0, 0);
}

// An occasion added to official-occasions.txt while the program runs is
// listed at the next look, and gone again with the original file.
void checkOfficialEditShows(const Velmora& v) {
  const std::wstring path = wideText(programDirectory() + std::u16string(OfficialFileName));
  const std::string original = readFile(path);
  const CalendarDate p = jdToJalali(gregorianToJd(localToday()));
  const std::u16string title = u"مناسبت افزوده برای آزمون";
  // The new line is appended as it is, so the original text must end with a line break for the two
  // not to run together.
  writeFile(path, original + "persian | " + std::to_string(p.month) + "/" + std::to_string(p.day) +
                      " | national | - | " + utf8(title) + "\r\n");
  // Going to today makes the program look at the file again, here and after the original is
  // restored.
  v.command(IDM_GO_TO_TODAY);
  checkEqual(static_cast<int>(rowsWithText(v, wideText(title))), 1,
             "an occasion added to official-occasions.txt is listed at the next look");
  writeFile(path, original);
  v.command(IDM_GO_TO_TODAY);
  checkEqual(static_cast<int>(rowsWithText(v, wideText(title))), 0,
             "the restored official-occasions.txt lists it no more");
}
}  // namespace

// Ends with the menu, the file and the registry as a first run needs them, provided no category
// was hidden at the start.
void checkOfficialOccasions(const Velmora& v) {
  v.command(IDM_GO_TO_TODAY);
  const std::optional<OfficialCalendar> official =
      loadOfficialCalendar(programDirectory() + std::u16string(OfficialFileName));
  check(official.has_value() && official->badLines.empty() && !official->occasions.empty(),
        "official-occasions.txt is beside the program and reads whole");
  // All that follows needs the loaded calendar, so a file that cannot be read ends the check here.
  if (!official) return;

  const UINT holidays = v.menuState(IDM_SHOW_HOLIDAYS);
  // 0xFFFFFFFF stands for a missing menu item. It has all bits set and would pass both flag tests,
  // so it is ruled out first.
  check(holidays != 0xFFFFFFFF && (holidays & MF_CHECKED) && (holidays & MF_GRAYED),
        "Occasions Shown: official holidays are always shown");
  check((v.menuState(IDM_SHOW_NATIONAL) & MF_CHECKED) != 0, "national occasions are shown at first");

  const std::u16string title = officialOnlyTitle(*official);
  check(!title.empty(), "today's Persian month has a national occasion of the official calendar only");
  if (!title.empty()) {
    checkEqual(static_cast<int>(rowsWithText(v, wideText(title))), 1,
               "the events dialog lists an official occasion that events.ini lacks");
    v.command(IDM_SHOW_NATIONAL);
    check((v.menuState(IDM_SHOW_NATIONAL) & MF_CHECKED) == 0, "National unchecked");
    // The value is a mask of what is hidden, so with only National switched off exactly its bit is
    // expected.
    checkEqual(static_cast<int>(storedHiddenCategories()),
               static_cast<int>(categoryBit(OccasionCategory::National)),
               "the setting stores the hidden category, so one added later is shown");
    checkEqual(static_cast<int>(rowsWithText(v, wideText(title))), 0, "hidden with its category");
    v.command(IDM_SHOW_NATIONAL);
    checkEqual(static_cast<int>(rowsWithText(v, wideText(title))), 1, "shown again");
  }

  v.command(IDM_GO_TO_TODAY);  // adds the tray icon
  checkTrayTipNamesTodaysOccasion(v);
  checkScrolling(v);
  checkDrawnRowsFollowTheScroll(v);
  checkRowTextsForTipAndScreenReaders(v, *official);
  checkOfficialEditShows(v);
  // Must come after the last switch of a category, which would store the value again; without it
  // the next run would find a stored choice where it expects the default.
  RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Software\\Velmora", L"HiddenOccasionCategories");
}
