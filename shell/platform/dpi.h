// Screen resolution of the main window. The functions of Windows 10 that
// answer per window are looked up at run time; older systems fall back to
// the screen's LOGPIXELSY, which there is the same for every window.
#pragma once
#include <windows.h>

#include <cstdint>

int32_t systemDpi();
int32_t windowDpi(HWND window);
// The resolution of the monitor the taskbar is on (the primary monitor when
// there is no taskbar), which the notification area's icons are drawn for,
// whatever the window's own monitor.
int32_t taskbarDpi();
// GetSystemMetricsForDpi where it exists, GetSystemMetrics elsewhere.
int32_t systemMetricForDpi(int index, int32_t dpi);
// The outer size of a window of this style whose client area is clientWidth x
// clientHeight at dpi (with a menu bar).
SIZE outerSizeForDpi(DWORD style, int32_t clientWidth, int32_t clientHeight, int32_t dpi);
