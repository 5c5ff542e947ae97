/*
 * Writes the drawn year and month into the window's controls; CB_SETCURSEL raises no
 * CBN_SELCHANGE, so it starts no navigation.
 */
#include "shell/page_controls.h"

#include "shell/app_state.h"

void WindowPageControls::setYearText(std::u16string_view text) {
  const std::wstring year = wide(text);
  SendMessageW(app().yearEdit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(year.c_str()));
}

void WindowPageControls::selectMonth(CalendarMode list, int32_t index) {
  SendMessageW(monthListOf(list), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}
