/*
 * Shows today's day number as a ready-made icon in the notification area, with the date as its
 * tooltip. The day is also the icon's identifier, kept in the app state, so that a refresh can
 * delete the old icon before adding the new one.
 */
#include "shell/tray_icon.h"

#include <shellapi.h>

#include <algorithm>
#include <string>

#include "resources/resource_ids.h"
#include "shell/app_state.h"
#include "shell/rules/tray_text.h"
#include "shell/tray_callback.h"

namespace {
// The record is filled up to and including guidItem: the version 3 layout,
// 952 bytes in a 32-bit program.
constexpr DWORD TrayRecordSize = NOTIFYICONDATAW_V3_SIZE;
#ifndef _WIN64
static_assert(TrayRecordSize == 952);
#endif

NOTIFYICONDATAW trayRecord(UINT id) {
  NOTIFYICONDATAW data{};
  data.cbSize = TrayRecordSize;
  data.hWnd = app().window;
  data.uID = id;
  return data;
}
}  // namespace

void removeTrayIcon() {
  NOTIFYICONDATAW data = trayRecord(static_cast<UINT>(app().trayIconId));
  Shell_NotifyIconW(NIM_DELETE, &data);
}

void refreshTrayIcon() {
  // Must run before trayIconId changes: going from day 14 to 15, the old icon can only be found
  // under 14.
  removeTrayIcon();
  SYSTEMTIME now;
  GetLocalTime(&now);
  const CalendarDate today = calendarDate(now);
  const int32_t day = trayIconDay(today);
  app().trayIconId = day;

  NOTIFYICONDATAW data = trayRecord(static_cast<UINT>(day));
  data.uCallbackMessage = TrayCallbackMessage;
  data.hIcon = LoadIconW(app().instance, MAKEINTRESOURCEW(IDI_TRAY_DAY_BASE + day));
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  const std::u16string tip = trayTooltipText(today);
  // Cuts a long text to leave room for the terminating zero.
  const size_t length = std::min(tip.size(), std::size(data.szTip) - 1);
  std::copy_n(reinterpret_cast<const wchar_t*>(tip.data()), length, data.szTip);
  data.szTip[length] = L'\0';
  Shell_NotifyIconW(NIM_ADD, &data);
}
