/*
 * Measures the window's layout by drawing the page into memory and noting where its texts land.
 * One routine does this both for the plain list of boxes and for the report sent to another
 * window, which also needs the fills to find the panel. The spare room of a control is measured
 * apart, on the live control with its own font.
 */
#include "shell/window/layout_test_hooks.h"

#include <algorithm>
#include <cstring>

#include "events/full_month_page.h"
#include "page/page_scale.h"
#include "shell/stores/calendar_data_owner.h"
#include "shell/state/window_state.h"
#include "shell/platform/dpi.h"
#include "shell/platform/gdi_surface.h"
#include "shell/window/main_window_controls.h"
#include "shell/window/layout_report.h"
#include "shell/rules/window_layout.h"

namespace {
// The link stands at its own place under the page, in the link font.
TextBox linkBox(const WindowState& a, HDC dc) {
  HGDIOBJ old = SelectObject(dc, a.page.fonts[static_cast<int>(PageFont::LinkFont)]);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SIZE extent{};
  GetTextExtentPoint32W(dc, a.linkText.c_str(), static_cast<int>(a.linkText.size()), &extent);
  SelectObject(dc, old);
  const int32_t x = scaleLength(linkLeft(a.geometry, a.textUnitX), a.dpi);
  const int32_t y = scaleLength(a.geometry.pageHeight, a.dpi);
  // The internal leading is left out at the top: with y = 600, a leading of 3 and a height of 16
  // the box runs from 603 to 616.
  return {x, y + tm.tmInternalLeading, x + extent.cx, y + tm.tmHeight,
          std::u16string(a.linkText.begin(), a.linkText.end())};
}
}  // namespace

namespace {
std::vector<TextBox> measurePage(const WindowState& a, std::vector<TextBox>* fills) {
  std::vector<TextBox> boxes;
  HDC window = GetDC(a.window);
  HDC memory = CreateCompatibleDC(window);
  RECT client{};
  GetClientRect(a.window, &client);
  // Made for the window's DC, because a new memory DC is monochrome. The sides are at least 1, as
  // a minimised window has an empty client area.
  HBITMAP canvas = CreateCompatibleBitmap(window, client.right > 0 ? client.right : 1,
                                          client.bottom > 0 ? client.bottom : 1);
  HGDIOBJ old = SelectObject(memory, canvas);
  {
    MemorySurfaceProvider canvasSurfaces(a.page, memory);
    TextBoxProvider measured(canvasSurfaces, boxes, fills);
    // Drawing calls pass from here down: lengths are scaled to pixels, boxes are noted, then the
    // memory DC is drawn on.
    ScaledSurfaceProvider surfaces(measured, a.dpi);
    drawMonthPage({a.geometry, &surfaces, localToday(), a.data.value()}, a.mode, a.viewDate);
  }
  boxes.push_back(linkBox(a, memory));
  SelectObject(memory, old);
  DeleteObject(canvas);
  DeleteDC(memory);
  ReleaseDC(a.window, window);
  return boxes;
}

int32_t textWidthIn(HWND control, std::wstring_view text) {
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  SIZE extent{};
  GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &extent);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return extent.cx;
}

// An edit's room: its client width less its margins and its text.
LRESULT editTextRoom(HWND edit) {
  RECT client{};
  GetClientRect(edit, &client);
  const LRESULT margins = SendMessageW(edit, EM_GETMARGINS, 0, 0);
  wchar_t text[64] = {};
  GetWindowTextW(edit, text, 64);
  // The client rectangle starts at 0, so its right is its width: 60 less margins of 2 and 2 and a
  // text of 48 leaves 8. A text too wide gives a negative room.
  return client.right - LOWORD(margins) - HIWORD(margins) - textWidthIn(edit, text);
}

// A closed list's room: the box left of its button, less the widest item.
LRESULT listTextRoom(HWND list) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  if (!GetComboBoxInfo(list, &info)) return NoSuchControl;
  int32_t widest = 0;
  const LRESULT count = SendMessageW(list, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    wchar_t item[64] = {};
    // The copy message takes no buffer size, so an item that would not fit with its NUL is
    // skipped; 63 characters is the longest measured.
    if (SendMessageW(list, CB_GETLBTEXTLEN, i, 0) >= 64) continue;
    SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item));
    widest = std::max(widest, textWidthIn(list, item));
  }
  return (info.rcItem.right - info.rcItem.left) - widest;
}
}  // namespace

std::vector<TextBox> measurePageTexts(const WindowState& a) { return measurePage(a, nullptr); }

bool sendPageLayout(const WindowState& w, HWND asker) {
  std::vector<TextBox> fills;
  const std::vector<TextBox> boxes = measurePage(w, &fills);
  if (fills.empty() || !IsWindow(asker)) return false;
  // The first fill is taken as the panel, so the page must fill the panel before anything else.
  const TextBox& panel = fills.front();
  const PageLayoutReport header{static_cast<int32_t>(boxes.size()),
                                scaleLength(w.geometry.pageWidth, w.dpi),
                                scaleLength(w.geometry.pageHeight, w.dpi),
                                panel.left,
                                panel.top,
                                panel.right,
                                panel.bottom};
  // The header is 7 words and each box 4, so 40 boxes make 167 words, or 668 bytes.
  std::vector<int32_t> words(sizeof header / sizeof(int32_t));
  std::memcpy(words.data(), &header, sizeof header);
  for (const TextBox& b : boxes) words.insert(words.end(), {b.left, b.top, b.right, b.bottom});
  COPYDATASTRUCT data{PageLayoutTag, static_cast<DWORD>(words.size() * sizeof(int32_t)), words.data()};
  // Sending waits for the answer, so the local buffer lives long enough; an answer of 0 counts as
  // not sent.
  return SendMessageW(asker, WM_COPYDATA, reinterpret_cast<WPARAM>(w.window),
                      reinterpret_cast<LPARAM>(&data)) != 0;
}

// Of the month lists, only the current mode's is answered for. A room can be negative, so callers
// must compare with NoSuchControl rather than test the sign.
LRESULT controlTextRoom(const WindowState& w, int32_t id) {
  if (id == static_cast<int32_t>(ControlId::YearEdit)) return editTextRoom(w.yearEdit);
  HWND list = w.mode == ModeMiladi  ? w.miladiMonthList
              : w.mode == ModeHijri ? w.hijriMonthList
                                    : w.jalaliMonthList;
  if (id == GetDlgCtrlID(list)) return listTextRoom(list);
  return NoSuchControl;
}

TrayIconFacts trayPictureOfDay(int32_t day) {
  HICON icon = drawTrayIcon(day, trayIconSize(taskbarDpi()), currentTaskbarTheme());
  const TrayIconFacts facts = readTrayIconFacts(icon);
  if (icon != nullptr) DestroyIcon(icon);
  return facts;
}
