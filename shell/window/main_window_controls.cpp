#include "shell/window/main_window_controls.h"

#include <commctrl.h>

#include <algorithm>

#include "calendar/numerals_and_names.h"
#include "page/page_scale.h"
#include "resources/resource_ids.h"
#include "shell/platform/accessible_names.h"
#include "shell/window/control_sizes.h"
#include "shell/platform/dpi.h"
#include "shell/window/navigation.h"
#include "shell/rules/window_layout.h"
#include "shell/tray/flyout_coming_days.h"

namespace {
// The styles of the controls, as the page has always had them, plus a tab
// stop on the events button so the keyboard reaches it.
constexpr DWORD ChildStyle = WS_CHILD | WS_VISIBLE;
constexpr DWORD EventsButtonStyle = ChildStyle | WS_TABSTOP | BS_CENTER | BS_BITMAP;
constexpr DWORD ArrowButtonStyle = ChildStyle | WS_TABSTOP | BS_PUSHBUTTON | BS_BITMAP;
constexpr DWORD YearEditStyle = ChildStyle | WS_BORDER | WS_TABSTOP | ES_LEFT;
constexpr DWORD YearSpinStyle = ChildStyle | UDS_ARROWKEYS;
constexpr DWORD MonthListStyle = WS_CHILD | WS_TABSTOP | CBS_DROPDOWNLIST;  // shown by mode
// Zero-size, so it never draws over the page; a tab stop, so a screen
// reader's user reaches the page's name with Tab.
constexpr DWORD PageNameStyle = ChildStyle | WS_TABSTOP | SS_NOPREFIX;
static_assert(ArrowButtonStyle == 0x50010080 && YearEditStyle == 0x50810000 && YearSpinStyle == 0x50000020 &&
              MonthListStyle == 0x40010003);
static_assert(EventsButtonStyle == (0x50000380 | WS_TABSTOP));

// The names a screen reader gives the picture buttons; BS_BITMAP buttons
// keep showing their pictures.
constexpr const wchar_t* PrevMonthName = L"ماه قبل";
constexpr const wchar_t* NextMonthName = L"ماه بعد";
constexpr const wchar_t* EventsButtonName = L"مناسبتها";
constexpr const wchar_t* MonthListText = L"SelectMonth";
// The names a screen reader gives the controls without a label of their own.
constexpr const wchar_t* YearEditName = L"سال";
constexpr const wchar_t* YearSpinName = L"سال قبل و بعد";
constexpr const wchar_t* JalaliMonthListName = L"ماه خورشیدی";
constexpr const wchar_t* MiladiMonthListName = L"ماه میلادی";
constexpr const wchar_t* HijriMonthListName = L"ماه قمری";
constexpr ControlRect EventsButtonSize{0, 0, 60, 20};
constexpr UINT_PTR PageNameSubclassId = 1;

// The window draws the page's focus rectangle while the page's name has the
// focus (main_window_paint.cpp): a change of focus repaints it.
LRESULT CALLBACK pageNameProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (message == WM_SETFOCUS || message == WM_KILLFOCUS) InvalidateRect(GetParent(control), nullptr, FALSE);
  if (message == WM_NCDESTROY) RemoveWindowSubclass(control, pageNameProc, PageNameSubclassId);
  return DefSubclassProc(control, message, wParam, lParam);
}

ControlRect scaled(const WindowState& w, ControlRect r) {
  return {scaleLength(r.x, w.dpi), scaleLength(r.y, w.dpi), scaleLength(r.width, w.dpi),
          scaleLength(r.height, w.dpi)};
}

HWND createChild(const WindowState& w, const wchar_t* className, DWORD exStyle, DWORD style,
                 const wchar_t* text, ControlRect logicalSize, ControlId id) {
  const ControlRect size = scaled(w, logicalSize);
  return CreateWindowExW(exStyle, className, text, style, 0, 0, size.width, size.height, w.window,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), w.instance, nullptr);
}

// The face in the size for the window's resolution; the one it replaces
// is deleted.
void setButtonFace(const WindowState& w, HWND button, int bitmapId) {
  const int32_t id = scaledPicture(bitmapId, w.dpi).resourceId;
  HBITMAP face = LoadBitmapW(w.instance, MAKEINTRESOURCEW(id));
  const LRESULT old = SendMessageW(button, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(face));
  if (old != 0) DeleteObject(reinterpret_cast<HGDIOBJ>(old));
}

void addListItem(HWND list, std::u16string_view name) {
  const std::wstring text = wide(name);
  SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void fillMonthLists(const WindowState& w) {
  for (int i = 0; i < 12; ++i) {
    addListItem(w.jalaliMonthList, JalaliMonthNames[i]);
    addListItem(w.miladiMonthList, MiladiMonthNames[i]);
    addListItem(w.hijriMonthList, HijriMonthNames[i]);
  }
}

void setControlFont(const WindowState& w, HWND control, PageFont font) {
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(w.page.fonts[static_cast<int>(font)]), TRUE);
}

// Below the coming days at the top of a flyout, if any.
void moveControl(const WindowState& w, HWND control, ControlRect r) {
  const ControlRect s = scaled(w, r);
  MoveWindow(control, s.x, s.y + w.comingBand, s.width, s.height, TRUE);
}

void widenMonthListToItsNames(const WindowState& w, WindowLayout& l) {
  constexpr int32_t Gap = 2;
  const int32_t needed = measureControls(w, BaseDpi).monthListWidth;
  const int32_t room = l.prevMonthButton.x - Gap - l.monthList.x;
  l.monthList.width = std::max(l.monthList.width, std::min(needed, room));
}

int32_t metricIn96Units(const WindowState& w, int index) {
  return unscaleLength(systemMetricForDpi(index, w.dpi), w.dpi);
}
}  // namespace

void createControls(WindowState& w) {
  const CreationSizes sizes = creationSizes(w.unitX, w.unitY);
  w.eventsButton = createChild(w, L"button", 0, EventsButtonStyle, EventsButtonName, EventsButtonSize,
                               ControlId::EventsButton);
  w.prevMonthButton = createChild(w, L"button", 0, ArrowButtonStyle, PrevMonthName, sizes.arrowButton,
                                  ControlId::PrevMonthButton);
  w.nextMonthButton = createChild(w, L"button", 0, ArrowButtonStyle, NextMonthName, sizes.arrowButton,
                                  ControlId::NextMonthButton);
  w.yearEdit =
      createChild(w, L"edit", WS_EX_CLIENTEDGE, YearEditStyle, nullptr, sizes.yearEdit, ControlId::YearEdit);
  w.yearSpin = createChild(w, UPDOWN_CLASSW, 0, YearSpinStyle, nullptr, sizes.yearSpin, ControlId::YearSpin);
  SendMessageW(w.yearSpin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(w.yearEdit), 0);
  w.jalaliMonthList = createChild(w, L"combobox", WS_EX_RIGHT, MonthListStyle, MonthListText, sizes.monthList,
                                  ControlId::MonthList);
  w.miladiMonthList = createChild(w, L"combobox", 0, MonthListStyle, MonthListText, sizes.monthList,
                                  ControlId::MiladiMonthList);
  w.hijriMonthList = createChild(w, L"combobox", WS_EX_RIGHT, MonthListStyle, MonthListText, sizes.monthList,
                                 ControlId::HijriMonthList);
  w.pageName = createChild(w, L"static", 0, PageNameStyle, L"", {0, 0, 0, 0}, ControlId::PageName);
  SetWindowSubclass(w.pageName, pageNameProc, PageNameSubclassId, 0);
  fillMonthLists(w);
  w.previousEditProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(w.yearEdit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(yearEditProc)));
  nameForScreenReaders(w.yearEdit, YearEditName);
  nameForScreenReaders(w.yearSpin, YearSpinName);
  nameForScreenReaders(w.jalaliMonthList, JalaliMonthListName);
  nameForScreenReaders(w.miladiMonthList, MiladiMonthListName);
  nameForScreenReaders(w.hijriMonthList, HijriMonthListName);
}

void setControlFonts(const WindowState& w) {
  setControlFont(w, w.jalaliMonthList, PageFont::MonthListFont);
  setControlFont(w, w.miladiMonthList, PageFont::MonthListFont);
  setControlFont(w, w.hijriMonthList, PageFont::MonthListFont);
  setControlFont(w, w.yearEdit, PageFont::YearEditFont);
  setControlFont(w, w.eventsButton, PageFont::EventsFont);
}

void setButtonFaces(const WindowState& w) {
  setButtonFace(w, w.eventsButton, IDB_EVENTS_BUTTON);
  setButtonFace(w, w.prevMonthButton, IDB_PREV_MONTH);
  setButtonFace(w, w.nextMonthButton, IDB_NEXT_MONTH);
}

// The page is laid out in 96-DPI units; the controls go to the screen scaled.
// The coming days of a flyout take a band at the top; the page has the rest.
void layOutControls(WindowState& w, LPARAM clientSize) {
  placeFlyoutComingDays(w, LOWORD(clientSize));
  const auto pageHeight = static_cast<WORD>(std::max(0, static_cast<int>(HIWORD(clientSize)) - w.comingBand));
  clientSize = MAKELPARAM(LOWORD(clientSize), pageHeight);
  const SystemMetrics metrics{metricIn96Units(w, SM_CXBORDER), metricIn96Units(w, SM_CYBORDER),
                              metricIn96Units(w, SM_CYSMCAPTION)};
  const auto client = [&](WORD length) {
    return static_cast<uint16_t>(unscaleLength(static_cast<int32_t>(length), w.dpi));
  };
  // Dialog base units size the controls at 96 DPI, as they always have;
  // elsewhere the controls are measured in their own fonts.
  WindowLayout l =
      w.dpi == BaseDpi
          ? layoutWindow(client(LOWORD(clientSize)), client(HIWORD(clientSize)), w.unitX, w.unitY, metrics)
          : layoutMeasuredWindow(client(LOWORD(clientSize)), client(HIWORD(clientSize)),
                                 measureControls(w, w.dpi), metrics);
  // At 96 the month lists keep their width unless a month's name would not
  // fit; then they grow as far as the previous-month button leaves room.
  if (w.dpi == BaseDpi) widenMonthListToItsNames(w, l);
  // Where the system font grows faster than the page (high DPI), the events
  // button would fall below the client area; it stays inside. At 96 it fits.
  const int32_t clientHeight = client(HIWORD(clientSize));
  if (clientHeight > 0 && l.eventsButton.y + l.eventsButton.height > clientHeight) {
    l.eventsButton.y = clientHeight - l.eventsButton.height;
  }
  w.geometry = l.page;
  moveControl(w, w.prevMonthButton, l.prevMonthButton);
  moveControl(w, w.nextMonthButton, l.nextMonthButton);
  moveControl(w, w.yearEdit, l.yearEdit);
  moveControl(w, w.yearSpin, l.yearSpin);
  moveControl(w, w.jalaliMonthList, l.monthList);
  moveControl(w, w.miladiMonthList, l.monthList);
  moveControl(w, w.hijriMonthList, l.monthList);
  moveControl(w, w.eventsButton, l.eventsButton);
}
