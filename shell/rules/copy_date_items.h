// The tray's "Copy Today's Date": what each item copies and how the item
// shows it, today's date in its form rather than a fixed example.
#pragma once
#include <string>
#include <string_view>

#include "calendar/date_formats.h"
#include "calendar/hijri_calendar.h"

// The day in the form, a Hijri date of a predicted month with its mark, as
// the tray tooltip shows it.
std::u16string copiedDateText(const HijriMonths& hijri, DateForm form, JulianDay jd);
// The item's label (its text before the first " (", the whole text when it
// has none) and the date in parentheses. The date is isolated in its own
// direction, right to left for the forms in Persian script, so that a menu
// of either direction keeps its words in order.
std::u16string copyDateItemText(std::u16string_view itemText, DateForm form, std::u16string_view date);
