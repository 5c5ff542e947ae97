/*
 * Drives the running program with commands, window messages and test hooks, then measures in
 * screen or client pixels what it shows. Page texts arrive as boxes, either side by side through
 * PageTextBox or all at once through PageLayout, whose reply lands in the shared receivedLayout.
 * Small rectangle helpers compare the boxes with each other, the page, the panel and the controls,
 * and the outcome goes to check() with the coordinates in its text. The two month-walking checks
 * end in Jalali mode on today, while the dialog checks close what they opened, so one check can
 * follow another.
 */
#include "tests/e2e/layout_checks.h"

#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "page/text_boxes.h"
#include "resources/resource_ids.h"
#include "tests/e2e/checks.h"

namespace {
// Sent to the main window with the icon's id in wParam and a mouse message in lParam, so it must
// stay equal to the number the program gives its tray icon.
constexpr UINT TrayCallbackMessage = 1025;
// The mode index m picks from this array, ModeNames and MonthListIds alike, and is cast to
// CalendarMode, so all of them must keep the order Jalali, Miladi, Hijri.
constexpr UINT ModeCommands[] = {IDM_JALALI_MODE, IDM_MILADI_MODE, IDM_HIJRI_MODE};
constexpr const char* ModeNames[] = {"Jalali Mode", "Miladi Mode", "Hijri Mode"};
constexpr int MonthCount = 12;

// Index -1 asks for the number of boxes; after that 4 * i + k asks for side k of box i, so the top
// of box 2 is index 9. Each side is a hook call of its own, so the page must not change between
// them.
std::vector<TextBox> pageTextBoxes(const Velmora& v) {
  const auto count = static_cast<int32_t>(v.hook(TestHook::PageTextBox, -1));
  std::vector<TextBox> boxes;
  for (int32_t i = 0; i < count; ++i) {
    const auto side = [&](int32_t k) {
      return static_cast<int32_t>(v.hook(TestHook::PageTextBox, 4 * i + k));
    };
    boxes.push_back({side(0), side(1), side(2), side(3), {}});
  }
  return boxes;
}

// Texts drawn twice at one place count once: the hook's boxes carry no
// text, so a box equal to another is that same text again.
bool overlapping(const TextBox& a, const TextBox& b) {
  // Only a match on all four sides is excused; a copy shifted by one pixel still goes to
  // textBoxesOverlap.
  const bool same = a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  return !same && textBoxesOverlap(a, b);
}

std::string describe(const TextBox& b) {
  // The closing round bracket marks right and bottom as exclusive: [0,0 - 10,10) covers pixels 0
  // to 9.
  return "[" + std::to_string(b.left) + "," + std::to_string(b.top) + " - " + std::to_string(b.right) + "," +
         std::to_string(b.bottom) + ")";
}

std::string describe(const RECT& r) { return describe(TextBox{r.left, r.top, r.right, r.bottom, {}}); }

// Shared edges count as inside, so a rectangle lies inside an equal one.
bool inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

RECT workAreaOf(HWND window) {
  // The nearest monitor is taken, so even a window standing wholly off the screen gets a work area
  // to be compared with. GetMonitorInfoW needs cbSize set beforehand.
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
  return info.rcWork;
}

// The first overlap of the shown page, or an empty text.
std::string firstOverlapOf(const Velmora& v) {
  const std::vector<TextBox> boxes = pageTextBoxes(v);
  for (size_t i = 0; i < boxes.size(); ++i) {
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      if (overlapping(boxes[i], boxes[j])) {
        return "texts " + std::to_string(i) + " " + describe(boxes[i]) + " and " + std::to_string(j) + " " +
               describe(boxes[j]);
      }
    }
  }
  // A page without boxes is reported as a fault, so a hook that measures nothing cannot pass for a
  // page without overlaps.
  return boxes.empty() ? "no texts measured" : "";
}

// Works in two coordinate systems: the window and the work area are compared on the screen, while
// a control is compared with the client area in client coordinates and with the work area in
// screen ones.
void checkControlsInside(const Velmora& v, const std::string& at) {
  RECT client{};
  GetClientRect(v.window(), &client);
  RECT window{};
  GetWindowRect(v.window(), &window);
  const RECT work = workAreaOf(v.window());
  check(inside(window, work), "the window lies inside the work area" + at,
        describe(window) + " in " + describe(work));
  // Walks the direct children only, in z-order; controls hidden in the present mode are passed
  // over below.
  for (HWND child = GetWindow(v.window(), GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    RECT r{};
    GetWindowRect(child, &r);
    // MapWindowPoints overwrites r, so the screen position is kept here for the work area test.
    const RECT onScreen = r;
    // The RECT is passed as two points, its top-left and bottom-right corners; the null source
    // window means screen coordinates.
    MapWindowPoints(nullptr, v.window(), reinterpret_cast<POINT*>(&r), 2);
    wchar_t cls[64] = {};
    GetClassNameW(child, cls, 64);
    const std::string name =
        "control " + std::to_string(GetDlgCtrlID(child)) + " (" + utf8(std::wstring_view(cls)) + ")";
    check(inside(r, client) && inside(onScreen, work),
          name + " lies inside the client area and the work area" + at,
          describe(r) + " in " + describe(client));
  }
}
}  // namespace

// Measures overlaps month by month but reports once per mode, with the number of faulty pages and
// the text of the first one.
void checkLayout(const Velmora& v, int32_t dpi) {
  const std::string at = " at " + std::to_string(dpi) + " DPI";
  for (int m = 0; m < 3; ++m) {
    v.command(ModeCommands[m]);
    std::string firstFault;
    int faults = 0;
    for (int month = 0; month < MonthCount; ++month) {
      v.chooseMonth(static_cast<CalendarMode>(m), month);
      // At 96 DPI the months are still shown one after another, only not measured.
      if (dpi == 96) continue;
      const std::string overlap = firstOverlapOf(v);
      if (overlap.empty()) continue;
      ++faults;
      if (firstFault.empty()) firstFault = "month " + std::to_string(month + 1) + ": " + overlap;
    }
    if (dpi != 96) {
      check(faults == 0, std::string(ModeNames[m]) + ": no drawn text overlaps another" + at,
            std::to_string(faults) + " pages, first " + firstFault);
    }
    // Runs once per mode, with the last month still on show.
    checkControlsInside(v, std::string(" (") + ModeNames[m] + ")" + at);
  }
  // Leaves the program in a known mode and month for the check that comes next.
  v.command(IDM_JALALI_MODE);
  v.command(IDM_GO_TO_TODAY);
}

namespace {
// The layout the hook PageLayout sends, received by a message-only window
// of the driver while the hook's message is on its way.
struct PageLayoutFacts {
  PageLayoutReport page{};
  std::vector<TextBox> texts;  // the link's box last
};
// Hands the layout from layoutReceiver to pageLayoutOf. It holds one report at a time, so a caller
// takes a copy before asking for the next page.
PageLayoutFacts receivedLayout;

// Returns 1 only for a report it has stored; a refused one gets 0 and leaves receivedLayout as it
// was. The data is copied because lpData is valid only while WM_COPYDATA is being handled.
LRESULT CALLBACK layoutReceiver(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_COPYDATA) return DefWindowProcW(window, message, wParam, lParam);
  const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
  // The size is tested before the header is copied; it also keeps the subtraction below from
  // wrapping round.
  if (data->dwData != PageLayoutTag || data->cbData < sizeof(PageLayoutReport)) return 0;
  PageLayoutFacts facts;
  std::memcpy(&facts.page, data->lpData, sizeof facts.page);
  const auto* words =
      reinterpret_cast<const int32_t*>(static_cast<const char*>(data->lpData) + sizeof facts.page);
  // The boxes follow the header as four 32-bit numbers each, so 48 bytes after it make 3 boxes.
  // The count must agree with textCount, or the report is refused.
  const size_t count = (data->cbData - sizeof facts.page) / (4 * sizeof(int32_t));
  if (count != static_cast<size_t>(facts.page.textCount)) return 0;
  for (size_t i = 0; i < count; ++i) {
    facts.texts.push_back({words[4 * i], words[4 * i + 1], words[4 * i + 2], words[4 * i + 3], {}});
  }
  // Stored only when complete, so a refused report never leaves half a layout behind.
  receivedLayout = std::move(facts);
  return 1;
}

HWND layoutReceiverWindow() {
  // Made at the first call and kept for the whole run, so the class is registered once. The window
  // belongs to the thread that made it, and that thread must be the one that handles its messages.
  static HWND window = [] {
    WNDCLASSW c{};
    c.lpfnWndProc = layoutReceiver;
    c.hInstance = GetModuleHandleW(nullptr);
    c.lpszClassName = L"VelmoraLayoutReceiver";
    RegisterClassW(&c);
    return CreateWindowExW(0, c.lpszClassName, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, c.hInstance,
                           nullptr);
  }();
  return window;
}

std::optional<PageLayoutFacts> pageLayoutOf(const Velmora& v) {
  // Cleared first, so an earlier page's layout cannot be taken for this one's. The receiver runs
  // during the hook call below, and receivedLayout is filled when that returns 1.
  receivedLayout = {};
  if (v.hook(TestHook::PageLayout, reinterpret_cast<LPARAM>(layoutReceiverWindow())) != 1) {
    return std::nullopt;
  }
  return receivedLayout;
}

// Edges that only touch do not count: a text ending at 100 and a control starting at 100 fail the
// test 100 < 100.
bool intersects(const TextBox& a, const RECT& r) {
  return a.left < r.right && r.left < a.right && a.top < r.bottom && r.top < a.bottom;
}

bool insideRect(const TextBox& a, const RECT& r) {
  return a.left >= r.left && a.top >= r.top && a.right <= r.right && a.bottom <= r.bottom;
}

// Gives the rectangles in client coordinates, the same ones the page's text boxes are compared in.
std::vector<RECT> visibleControlsOf(HWND window) {
  std::vector<RECT> out;
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
    // An empty rectangle would still count in intersects: a control from 50 to 50 within a text
    // from 40 to 60 passes both comparisons.
    if (r.right > r.left && r.bottom > r.top) out.push_back(r);
  }
  return out;
}

// The first fault of the shown page, or an empty text.
std::string firstPageFault(const PageLayoutFacts& f, const std::vector<RECT>& controls) {
  const RECT page{0, 0, f.page.pageRight, f.page.pageBottom};
  const RECT panel{f.page.panelLeft, f.page.panelTop, f.page.panelRight, f.page.panelBottom};
  // Needs at least one text, as size() - 1 wraps round at zero; checkLayoutSpan turns an empty
  // report away before calling.
  const size_t link = f.texts.size() - 1;
  for (size_t i = 0; i < f.texts.size(); ++i) {
    const TextBox& b = f.texts[i];
    const std::string name = (i == link ? "the link " : "text " + std::to_string(i) + " ") + describe(b);
    // The link alone may reach outside the page rectangle; the panel, control and overlap tests
    // below hold for it too.
    if (i != link && !insideRect(b, page)) return name + " outside the page " + describe(page);
    // A text may lie wholly inside the panel or wholly outside it. With a panel from 0 to 100, a
    // text from 90 to 110 is the fault.
    if (intersects(b, panel) && !insideRect(b, panel))
      return name + " across the panel's edge " + describe(panel);
    for (const RECT& c : controls) {
      if (intersects(b, c)) return name + " under a control " + describe(c);
    }
    // Starting at i + 1 compares each pair once and never a text with itself.
    for (size_t j = i + 1; j < f.texts.size(); ++j) {
      if (overlapping(b, f.texts[j]))
        return name + " over text " + std::to_string(j) + " " + describe(f.texts[j]);
    }
  }
  return {};
}

// Collects the faults of one mode's walk. The caller counts pages itself; add() ignores an empty
// fault, so the result of firstPageFault can be passed in directly.
struct SpanFaults {
  int pages = 0;
  int faults = 0;
  std::string first;
  void add(const std::string& where, const std::string& fault) {
    if (fault.empty()) return;
    // Counts every fault but keeps only the first text, which keeps a long walk's report short.
    if (faults++ == 0) first = where + ": " + fault;
  }
};

// Labels a page with the whole view date in numbers, not with a month's name.
std::string shownMonthName(const Velmora& v) {
  const CalendarDate d = v.viewDate();
  return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
}

constexpr int MonthListIds[] = {1, 10, 100};  // the Jalali, Miladi and Hijri lists
constexpr int YearEditId = 2;
constexpr UINT PrevMonthId = 5;
constexpr UINT NextMonthId = 6;
}  // namespace

// For each mode, goes back 12 * years months from today and then forward over twice as many. With
// 2 years that is 24 steps back and 49 pages looked at, today's month being the 25th.
void checkLayoutSpan(const Velmora& v, int32_t dpi, int32_t years) {
  const std::string at = " at " + std::to_string(dpi) + " DPI";
  const int months = 12 * years;
  for (int m = 0; m < 3; ++m) {
    v.command(ModeCommands[m]);
    v.command(IDM_GO_TO_TODAY);
    for (int i = 0; i < months; ++i) v.command(PrevMonthId);
    SpanFaults page;
    SpanFaults controls;
    // Taken once per mode, so the walk relies on the controls staying in place from month to
    // month.
    const std::vector<RECT> controlRects = visibleControlsOf(v.window());
    for (int i = 0; i <= 2 * months; ++i) {
      // The first page is already on show, so the step forward starts with the second; together
      // with the inclusive bound this gives 2 * months + 1 pages.
      if (i > 0) v.command(NextMonthId);
      const std::string where = shownMonthName(v);
      const std::optional<PageLayoutFacts> facts = pageLayoutOf(v);
      ++page.pages;
      // A missing or empty report is a fault of that month, and the texts are not looked at, since
      // firstPageFault needs at least one.
      if (!facts || facts->texts.empty()) {
        page.add(where, "no layout reported");
        continue;
      }
      page.add(where, firstPageFault(*facts, controlRects));
      // A negative answer is the number of pixels cut off: -3 is reported as 3 px. The year's text
      // changes during the walk, so it is asked on each page that reported a layout.
      const LRESULT yearRoom = v.hook(TestHook::ControlTextRoom, YearEditId);
      if (yearRoom < 0)
        controls.add(where, "the year edit's text is cut by " + std::to_string(-yearRoom) + " px");
    }
    const LRESULT listRoom = v.hook(TestHook::ControlTextRoom, MonthListIds[m]);
    if (listRoom < 0)
      controls.add("the month list", "its widest month is cut by " + std::to_string(-listRoom) + " px");
    // Requiring a page keeps a walk that looked at nothing, as with negative years, from passing.
    check(page.pages > 0 && page.faults == 0,
          std::string(ModeNames[m]) + ": " + std::to_string(page.pages) +
              " months, every text inside the page and its band, none over another or a control" + at,
          std::to_string(page.faults) + " pages, first " + page.first);
    check(controls.faults == 0, std::string(ModeNames[m]) + ": the controls' texts fit them" + at,
          std::to_string(controls.faults) + " faults, first " + controls.first);
  }
  v.command(IDM_JALALI_MODE);
  v.command(IDM_GO_TO_TODAY);
}

void checkEventsDialogFits(const Velmora& v, int32_t dpi) {
  constexpr UINT MonthEventsCommand = 40021;
  const std::string at = " at " + std::to_string(dpi) + " DPI";
  // Posted, not sent, so the driver does not wait inside the command and can look for the dialog
  // itself.
  PostMessageW(v.window(), WM_COMMAND, MonthEventsCommand, 0);
  v.sync();
  HWND dialog = nullptr;
  // Waits up to 50 times 50 ms, about 2.5 seconds, for the dialog to become visible.
  for (int i = 0; i < 50 && dialog == nullptr; ++i) {
    dialog = visibleEventsDialog(v);
    if (dialog == nullptr) Sleep(50);
  }
  check(dialog != nullptr, "the events dialog opens" + at);
  if (dialog == nullptr) return;
  RECT outer{};
  GetWindowRect(dialog, &outer);
  const RECT work = workAreaOf(dialog);
  check(inside(outer, work), "the events dialog lies inside the work area" + at,
        describe(outer) + " in " + describe(work));
  RECT client{};
  GetClientRect(dialog, &client);
  HWND bar = nullptr;
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    wchar_t cls[64] = {};
    GetClassNameW(child, cls, 64);
    // Remembers the scroll bar for the name test after the loop; every child, this one included,
    // must lie inside the client area.
    if (std::wstring(cls) == L"ScrollBar") bar = child;
    check(inside(r, client), "the events dialog's " + utf8(std::wstring_view(cls)) + " lies inside it" + at,
          describe(r) + " in " + describe(client));
  }
  // COM is opened around accessibleName alone and closed again, so the two calls must stay paired.
  // Without a scroll bar the name stays empty and the check below fails.
  CoInitialize(nullptr);
  const std::wstring barName = bar != nullptr ? accessibleName(bar) : L"";
  CoUninitialize();
  check(bar != nullptr && !barName.empty() && barName[0] != L'(',
        "the events dialog's scroll bar has a name for screen readers" + at);
  SendMessageW(dialog, WM_CLOSE, 0, 0);
  v.sync();
}

void checkTrayDigitHeights(const Velmora& v, int32_t dpi) {
  const std::string at = " at " + std::to_string(dpi) + " DPI";
  const auto height = [&](int day) {
    // Day and fact share one number: the day times 16 plus the fact, so day 23 starts at 368 and a
    // fact must stay below 16.
    return static_cast<int32_t>(
        v.hook(TestHook::TrayPictureOfDay, 16 * day + static_cast<LPARAM>(TrayPictureFact::InkHeight)));
  };
  struct Case {
    int one, two;
  };
  // Each pair ends in the same digit, so the heights compared are those of like shapes.
  for (const Case c : {Case{3, 23}, Case{5, 25}, Case{8, 28}}) {
    const int32_t single = height(c.one);
    const int32_t both = height(c.two);
    // One row of difference is allowed: against a single digit 10 rows high, 9 rows pass and 8
    // fail. A height of zero fails, so an empty picture cannot pass.
    check(single > 0 && both >= single - 1,
          "day " + std::to_string(c.two) + " stands as tall as day " + std::to_string(c.one) +
              " in the tray picture" + at,
          std::to_string(both) + " and " + std::to_string(single) + " rows");
  }
}

// Each step starts from the state the one before it left: option on, window hidden, tray click,
// focus lost, option off, double click. The steps cannot be reordered singly.
void checkOpenByTheClock(const Velmora& v) {
  const auto fact = [&](WindowFact f) { return v.hook(TestHook::WindowFacts, static_cast<LPARAM>(f)); };
  check(fact(WindowFact::OpensByTheClock) == 0 && (v.menuState(IDM_OPEN_BY_THE_CLOCK) & MF_CHECKED) == 0,
        "Open By The Clock is off at first");
  checkEqual(v.menuText(IDM_OPEN_BY_THE_CLOCK), std::wstring(L"Open By The Clock"),
             "the Option menu holds Open By The Clock");
  v.command(IDM_OPEN_BY_THE_CLOCK);
  check(fact(WindowFact::OpensByTheClock) == 1 && (v.menuState(IDM_OPEN_BY_THE_CLOCK) & MF_CHECKED) != 0,
        "Open By The Clock turns on and is checked");
  SendMessageW(v.window(), WM_CLOSE, 0, 0);  // hidden, with its tray icon
  v.sync();
  SendMessageW(v.window(), TrayCallbackMessage, static_cast<WPARAM>(v.trayIconId()), WM_LBUTTONDOWN);
  v.sync();
  RECT window{};
  GetWindowRect(v.window(), &window);
  const RECT work = workAreaOf(v.window());
  check(IsWindowVisible(v.window()) && fact(WindowFact::ShownAsFlyout) == 1,
        "a click on the tray icon opens the window by the clock");
  // No taskbar in the virtual desktop: the clock's place is the work area's
  // bottom-right corner.
  check(inside(window, work) && work.right - window.right <= 16 && work.bottom - window.bottom <= 16,
        "the window opened by the clock stands in the work area's corner by the clock",
        describe(window) + " in " + describe(work));
  // Windows sends this message with FALSE when another program becomes active; sending it directly
  // spares the test a second program.
  SendMessageW(v.window(), WM_ACTIVATEAPP, FALSE, 0);
  v.sync();
  check(!IsWindowVisible(v.window()) && fact(WindowFact::ShownAsFlyout) == 0,
        "the window opened by the clock hides when the program loses the focus");
  v.command(IDM_OPEN_BY_THE_CLOCK);
  check(fact(WindowFact::OpensByTheClock) == 0, "Open By The Clock turns off again");
  SendMessageW(v.window(), TrayCallbackMessage, static_cast<WPARAM>(v.trayIconId()), WM_LBUTTONDBLCLK);
  v.sync();
  check(IsWindowVisible(v.window()) && fact(WindowFact::ShownAsFlyout) == 0,
        "with it off, a double click shows the window as before");
}

namespace {
int32_t iconSizeAt(int32_t dpi) {
  using ForDpi = int(WINAPI*)(int, UINT);
  // Looked up at run time because older Windows lacks the function; there the plain system metric
  // is used and dpi plays no part.
  const auto forDpi = reinterpret_cast<ForDpi>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi")));
  return forDpi != nullptr ? forDpi(SM_CXICON, static_cast<UINT>(dpi)) : GetSystemMetrics(SM_CXICON);
}

HWND waitForAboutBox(HWND owner) {
  constexpr int Tries = 100;
  constexpr DWORD Pause = 50;
  for (int i = 0; i < Tries; ++i) {
    HWND box = FindWindowW(nullptr, L"About Velmora");
    // The title alone could belong to another running copy, so the box must also be owned by this
    // window. The wait lasts up to 100 times 50 ms, about 5 seconds.
    if (box != nullptr && GetWindow(box, GW_OWNER) == owner) return box;
    Sleep(Pause);
  }
  return nullptr;
}

}  // namespace

void checkAboutIcon(const Velmora& v, int32_t dpi) {
  const std::string at = " at " + std::to_string(dpi) + " DPI";
  const int32_t wanted = iconSizeAt(dpi);
  // Picks the largest carried size that is not above the wanted one: at 168 DPI Windows asks for
  // 56 and 48 is expected, at 192 DPI it is 64 for 64. At 96 DPI, with 32, only opening and
  // closing are checked.
  const int32_t expected = wanted >= 64 ? 64 : wanted >= 48 ? 48 : 0;
  PostMessageW(v.window(), WM_COMMAND, IDM_ABOUT, 0);
  HWND box = waitForAboutBox(v.window());
  check(box != nullptr, "the About box opens" + at);
  if (box == nullptr) return;
  if (expected > 0) {
    HWND icon = nullptr;
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
      // The static control's type is a value in the low style bits, not a flag, so it is compared
      // after masking.
      if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) icon = child;
    }
    // The icon handle belongs to the program; its control takes the icon's
    // own size when one is set.
    const LRESULT shown = SendMessageW(icon, STM_GETICON, 0, 0);
    RECT r{};
    GetClientRect(icon, &r);
    // Without an icon control both calls above fail and the size stays 0 x 0, so this check
    // reports it.
    check(icon != nullptr && shown != 0 && r.right == expected && r.bottom == expected,
          "the About box shows its icon at " + std::to_string(expected) + " pixels" + at,
          "control " + std::to_string(r.right) + " x " + std::to_string(r.bottom) + ", icon size " +
              std::to_string(wanted));
  }
  SendMessageW(box, WM_COMMAND, IDOK, 0);
  v.sync();
  check(!IsWindow(box), "Ok closes the About box" + at);
}
