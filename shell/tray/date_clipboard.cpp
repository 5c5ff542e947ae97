/*
 * Puts today's date on the clipboard in the form a menu command stands for, and shows the dates in
 * the menu items. Both paths take the day from the local date and build its text with the Hijri
 * months of the window's current data, so an item and its command agree.
 */
#include "shell/tray/date_clipboard.h"

#include <cstring>
#include <optional>

#include "calendar/date_formats.h"
#include "calendar/day_numbers.h"
#include "calendar/hijri_prediction.h"
#include "resources/resource_ids.h"
#include "shell/stores/calendar_data_owner.h"
#include "shell/rules/copy_forms.h"
#include "shell/state/window_state.h"
#include "shell/rules/copy_date_items.h"

bool isCopyDateCommand(UINT command) { return copyFormOfCommand(command).has_value(); }

void showTodaysDateInCopyItems(const WindowState& w) {
  const JulianDay today = gregorianToJd(localToday());
  const HijriMonths& hijri = w.data.value().hijri;
  constexpr int ItemTextUnits = 128;
  for (UINT command = IDM_COPY_PERSIAN_WORDS; command <= IDM_COPY_HIJRI; ++command) {
    wchar_t held[ItemTextUnits] = {};
    const int length = GetMenuStringW(w.trayMenu, command, held, ItemTextUnits, MF_BYCOMMAND);
    if (length <= 0) continue;
    // The command ids must run in the order of DateForm, because the distance from the first id is
    // taken as the form.
    const auto form = static_cast<DateForm>(command - IDM_COPY_PERSIAN_WORDS);
    std::wstring text = wide(copyDateItemText(
        std::u16string_view(reinterpret_cast<const char16_t*>(held), static_cast<size_t>(length)), form,
        copiedDateText(hijri, form, today)));
    MENUITEMINFOW item{};
    item.cbSize = sizeof item;
    // Only the text is replaced; the item's id and state stay.
    item.fMask = MIIM_STRING;
    item.dwTypeData = text.data();
    SetMenuItemInfoW(w.trayMenu, command, FALSE, &item);
  }
}

void copyTodaysDate(const WindowState& w, UINT command) {
  const std::optional<DateForm> chosen = copyFormOfCommand(command);
  if (!chosen) return;
  const DateForm form = *chosen;
  const JulianDay today = gregorianToJd(localToday());
  const std::u16string text = copiedDateText(w.data.value().hijri, form, today);
  // When the clipboard cannot be opened, its contents stay as they were.
  if (!OpenClipboard(w.window)) return;
  EmptyClipboard();
  // The closing zero is part of the data: 10 characters take 11 * 2 = 22 bytes.
  const size_t bytes = (text.size() + 1) * sizeof(char16_t);
  // The clipboard requires movable memory, which is locked only while the text is copied in.
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    if (void* target = GlobalLock(memory)) {
      std::memcpy(target, text.c_str(), bytes);
      GlobalUnlock(memory);
      // The clipboard owns the memory once it takes it.
      if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
    } else {
      GlobalFree(memory);
    }
  }
  CloseClipboard();
}
