#include "shell/tray/tray_icon.h"

#include <shellapi.h>

#include <algorithm>
#include <string>

#include "resources/resource_ids.h"
#include "shell/stores/calendar_data_owner.h"
#include "shell/platform/dpi.h"
#include "shell/state/official_calendar_state.h"
#include "shell/state/window_state.h"
#include "shell/rules/reminder_text.h"
#include "shell/rules/tray_text.h"
#include "shell/tray/tray_callback.h"
#include "shell/tray/tray_icon_picture.h"

namespace {
// The record is filled up to and including guidItem: the version 3 layout,
// 952 bytes in a 32-bit program.
constexpr DWORD TrayRecordSize = NOTIFYICONDATAW_V3_SIZE;
#ifndef _WIN64
static_assert(TrayRecordSize == 952);
#endif

// Drawn for the taskbar's resolution and theme; the shipped 16 x 16 picture
// of the day when drawing fails.
HICON todaysIcon(const WindowState& w, int32_t day, HICON* drawn) {
  *drawn = drawTrayIcon(day, trayIconSize(taskbarDpi()), currentTaskbarTheme());
  if (*drawn != nullptr) return *drawn;
  return LoadIconW(w.instance, MAKEINTRESOURCEW(IDI_TRAY_DAY_BASE + day));
}

NOTIFYICONDATAW trayRecord(const WindowState& w, UINT id) {
  NOTIFYICONDATAW data{};
  data.cbSize = TrayRecordSize;
  data.hWnd = w.window;
  data.uID = id;
  return data;
}

// Copies text into a fixed field, cut to leave its terminating zero.
template <size_t N>
void copyField(wchar_t (&field)[N], std::u16string_view text) {
  const size_t length = std::min(text.size(), N - 1);
  std::copy_n(reinterpret_cast<const wchar_t*>(text.data()), length, field);
  field[length] = L'\0';
}

// The date tooltip with today's personal and official occasions; kept for
// the test hook.
void setTip(WindowState& w, NOTIFYICONDATAW& data, CalendarDate today) {
  w.trayTip = trayTooltipWithOccasions(w.data.value(), today, trayOfficial(w.official, w.data.value()));
  copyField(data.szTip, w.trayTip);
}
}  // namespace

void removeTrayIcon(const WindowState& w) {
  NOTIFYICONDATAW data = trayRecord(w, static_cast<UINT>(w.trayIconId));
  Shell_NotifyIconW(NIM_DELETE, &data);
}

void refreshTrayIcon(WindowState& w) {
  removeTrayIcon(w);
  SYSTEMTIME now;
  GetLocalTime(&now);
  const CalendarDate today = calendarDate(now);
  const int32_t day = trayIconDay(today);
  w.trayIconId = day;

  NOTIFYICONDATAW data = trayRecord(w, static_cast<UINT>(day));
  data.uCallbackMessage = TrayCallbackMessage;
  HICON drawn = nullptr;
  data.hIcon = todaysIcon(w, day, &drawn);
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  setTip(w, data, today);
  Shell_NotifyIconW(NIM_ADD, &data);
  // The taskbar keeps its own copy; the picture it replaced goes.
  if (w.trayPicture != nullptr) DestroyIcon(w.trayPicture);
  w.trayPicture = drawn;
}

void updateTrayTip(WindowState& w) {
  if (w.trayIconId == 0) return;
  NOTIFYICONDATAW data = trayRecord(w, static_cast<UINT>(w.trayIconId));
  data.uFlags = NIF_TIP;
  setTip(w, data, localToday());
  Shell_NotifyIconW(NIM_MODIFY, &data);
}

void showTrayBalloon(WindowState& w, std::u16string_view title, std::u16string_view text) {
  if (w.trayIconId == 0) refreshTrayIcon(w);
  NOTIFYICONDATAW data = trayRecord(w, static_cast<UINT>(w.trayIconId));
  data.uFlags = NIF_INFO;
  copyField(data.szInfo, text);
  copyField(data.szInfoTitle, title);
  data.dwInfoFlags = NIIF_INFO;
  data.uTimeout = 10000;
  Shell_NotifyIconW(NIM_MODIFY, &data);
}
