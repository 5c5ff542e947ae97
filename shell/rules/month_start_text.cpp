/*
 * Composes the dialog's sentences from runs that are each wrapped in an opening isolate and its
 * closing mark, so a run's direction cannot reorder its neighbours.
 */
#include "shell/rules/month_start_text.h"

#include "calendar/date_formats.h"
#include "calendar/numerals_and_names.h"

std::u16string isolatedRightToLeft(std::u16string_view text) {
  return RightToLeftIsolate + std::u16string(text) + PopIsolate;
}

std::u16string isolatedLeftToRight(std::u16string_view text) {
  return LeftToRightIsolate + std::u16string(text) + PopIsolate;
}

std::u16string monthStartLine(CalendarDate hijriFirst, CalendarDate gregorianFirst,
                              std::u16string_view state) {
  // The state is added outside both isolates and with no separator, so it has to bring its own
  // leading space or punctuation.
  return isolatedRightToLeft(hijriDateInWords(hijriFirst)) + u" is " +
         isolatedLeftToRight(gregorianDateText(gregorianFirst)) + std::u16string(state);
}

// Nothing here compares longer with days, so the caller must pass a matching pair: true with 30
// reads "is now a day longer (30 days)".
std::u16string correctionSavedText(CalendarDate monthBefore, bool longer, int32_t days) {
  const std::u16string name = std::u16string(monthName(HijriMonthNames, monthBefore.month)) + u" " +
                              std::u16string(toPersianDigits(monthBefore.year));
  return u"Saved. " + isolatedRightToLeft(name) + u", the month before, is now a day " +
         (longer ? u"longer" : u"shorter") + u" (" + itow(days) +
         u" days); the months after keep their days.";
}
