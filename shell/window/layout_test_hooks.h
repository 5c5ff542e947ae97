// What the test hooks report about the window's layout at its resolution:
// the drawn texts' boxes and a tray picture of any day. They draw into
// memory only and change nothing the user sees.
#pragma once
#include <cstdint>
#include <vector>

#include "page/text_boxes.h"
#include "shell/tray/tray_icon_picture.h"
#include "shell/state/window_state.h"

// The page drawn into memory as the paint draws it, with the boxes of its
// texts and of the link under it, in client pixels.
std::vector<TextBox> measurePageTexts(const WindowState& w);
// The same, with the page's size and the panel, sent to window asker in
// one WM_COPYDATA (test_hooks.h); false when nothing was drawn or sent.
bool sendPageLayout(const WindowState& w, HWND asker);
// Pixels to spare around the widest text control id shows in its font:
// the year edit's text, the widest item of a month list.
LRESULT controlTextRoom(const WindowState& w, int32_t id);
// The tray picture of day as it would be drawn now, for the taskbar's
// resolution and theme, read back.
TrayIconFacts trayPictureOfDay(int32_t day);
