/*
 * Puts today's date on the clipboard as text, in the form that the menu command maps to. A command
 * without a form leaves the clipboard as it was.
 */
#include "shell/date_clipboard.h"

#include <cstring>
#include <optional>

#include "calendar/date_formats.h"
#include "calendar/day_numbers.h"
#include "calendar/hijri_prediction.h"
#include "shell/calendar_data_owner.h"
#include "shell/rules/copy_forms.h"
#include "shell/window_state.h"

bool isCopyDateCommand(UINT command) { return copyFormOfCommand(command).has_value(); }

void copyTodaysDate(const WindowState& w, UINT command) {
  const std::optional<DateForm> chosen = copyFormOfCommand(command);
  if (!chosen) return;
  const DateForm form = *chosen;
  const JulianDay today = gregorianToJd(localToday());
  const HijriMonths& hijri = w.data.value().hijri;
  std::u16string text = dateText(hijri, form, today);
  // A Hijri date of a predicted month says so, as the tray tooltip does.
  if (form == DateForm::Hijri && isPredictedHijriDay(hijri, today)) {
    text += u" (" + std::u16string(PredictedHijriMark) + u")";
  }
  if (!OpenClipboard(w.window)) return;
  // Emptying also makes this window the clipboard's owner, which must happen before data is set.
  EmptyClipboard();
  // The closing zero counts too: a text of 10 units takes 11 * 2 = 22 bytes. CF_UNICODETEXT
  // readers rely on it to find the end.
  const size_t bytes = (text.size() + 1) * sizeof(char16_t);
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
