/*
 * Writes a day in a chosen date form and puts such a date into a menu item's text, inside
 * direction isolates.
 */
#include "shell/rules/copy_date_items.h"

#include "calendar/hijri_prediction.h"

namespace {
constexpr char16_t LeftToRightIsolate = u'\u2066';
constexpr char16_t RightToLeftIsolate = u'\u2067';
constexpr char16_t PopDirectionalIsolate = u'\u2069';
constexpr std::u16string_view DateOpens = u" (";

bool writtenRightToLeft(DateForm form) {
  // PersianAscii is not here: its Latin digits, as in 1405/10/01, are isolated left to right.
  return form == DateForm::PersianWords || form == DateForm::PersianDigits || form == DateForm::Hijri;
}
}  // namespace

std::u16string copiedDateText(const HijriMonths& hijri, DateForm form, JulianDay jd) {
  std::u16string text = dateText(hijri, form, jd);
  if (form == DateForm::Hijri && isPredictedHijriDay(hijri, jd)) {
    text += u" (" + std::u16string(PredictedHijriMark) + u")";
  }
  return text;
}

std::u16string copyDateItemText(std::u16string_view itemText, DateForm form, std::u16string_view date) {
  // Cutting at the first " (" lets a text that already shows a date be passed in again: the old
  // date is replaced, not followed by a second one.
  const std::u16string_view label = itemText.substr(0, itemText.find(DateOpens));
  std::u16string text(label);
  text += DateOpens;
  text += writtenRightToLeft(form) ? RightToLeftIsolate : LeftToRightIsolate;
  text += date;
  text += PopDirectionalIsolate;
  text += u')';
  return text;
}
