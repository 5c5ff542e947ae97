/*
 * Supplies the tray icon's Persian day number and a tooltip cut to leave room for the field's
 * terminating zero.
 */
#include "shell/rules/tray_text.h"

#include "calendar/day_numbers.h"
#include "calendar/persian_calendar.h"

int32_t trayIconDay(CalendarDate today) { return jdToJalali(gregorianToJd(today)).day; }

std::u16string trayTooltipText(const HijriMonths& hijri, CalendarDate today) {
  std::u16string tip = threeCalendarText(hijri, today);
  if (tip.size() > TrayTipUnits - 1) tip.resize(TrayTipUnits - 1);
  return tip;
}
