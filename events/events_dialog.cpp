// The rows of the events dialog: every day of the shown Persian month that
// has a Persian or a Hijri occasion, red when the day is a holiday.
#include "events/events_dialog.h"

#include "calendar/day_numbers.h"
#include "calendar/hijri_prediction.h"
#include "calendar/numerals_and_names.h"
#include "calendar/persian_calendar.h"
#include "occasions/occasions.h"
#include "occasions/personal_occasions.h"
#include "page/page_geometry.h"

namespace {
// The Hijri text is moved left by an estimate of this many pixels per
// character of the whole Persian value.
constexpr int32_t EstimatedCharWidth = 7;
// Put before the text of each of the user's own occasions.
constexpr std::u16string_view PersonalLabel = u"شخصی: ";  // "شخصی: "

std::u16string withPredictionMark(const CalendarData& data, std::u16string_view hijriText,
                                  JulianDay jd) {
  std::u16string text(hijriText);
  if (!text.empty() && isPredictedHijriDay(data.hijri, jd)) {
    text += u" (";
    text += PredictedHijriMark;
    text += u")";
  }
  return text;
}

// Starts a row at y: its colour, font and day number, then right alignment
// for the texts.
void startRow(DrawingSurface& surface, Colour colour, int32_t day, int32_t y, int32_t acw) {
  surface.setTextColour(colour);
  surface.selectFont(PageFont::EventsFont);
  surface.setTransparentBackground();
  surface.setTextAlign(TextAlign::Left);
  surface.drawText(acw + 495, y, writeDecimal(day));
  surface.setTextAlign(TextAlign::Right);
}

// One row per personal occasion of the day, after the shipped ones: the day
// number and the labelled text, red when it is a holiday.
int32_t drawPersonalRows(DrawingSurface& surface, const CalendarData& data, JulianDay jd, int32_t day, int32_t row,
                         int32_t acw, int32_t lineHeight) {
  const DayPersonalOccasions own = personalOccasionsOn(data, jd);
  for (int32_t i = 0; i < own.count; ++i) {
    const OccasionValue& value = own.items[i].value;
    const int32_t y = row * lineHeight;
    startRow(surface, occasionFlag(value) == 1 ? HolidayRed : TextBlack, day, y, acw);
    surface.drawText(acw + 483, y,
                     std::u16string(PersonalLabel) + std::u16string(occasionText(value)));
    ++row;
  }
  return row;
}
}  // namespace

void paintEventsDialog(DrawingSurface& surface, const CalendarData& data, CalendarDate viewDate) {
  const CalendarDate p = jdToJalali(gregorianToJd(viewDate));
  const int32_t length = jalaliMonthDays(p.year, p.month);
  const TextMetrics metrics = surface.textMetrics();
  const int32_t acw = metrics.aveCharWidth;
  const int32_t lineHeight = metrics.height + metrics.externalLeading;

  int32_t row = 1;
  for (int32_t d = 1; d <= length; ++d) {
    const JulianDay jd = jalaliToJd(p.year, p.month, d);
    const CalendarDate h = jdToHijri(data.hijri, jd);
    const OccasionValue& hijri = hijriOccasion(data, h.year, h.month, h.day);
    const OccasionValue& persian = persianOccasion(data, p.month, d);
    if (persian.empty() && hijri.empty()) {
      row = drawPersonalRows(surface, data, jd, d, row, acw, lineHeight);
      continue;
    }

    const int32_t y = row * lineHeight;
    startRow(surface, isHoliday(data, p.year, p.month, d) == 1 ? HolidayRed : TextBlack, d, y, acw);
    surface.drawText(acw + 483, y, occasionText(persian));
    const int32_t persianLength = static_cast<int32_t>(persian.size());
    surface.drawText(acw + 483 - EstimatedCharWidth * persianLength, y,
                     withPredictionMark(data, occasionText(hijri), jd));
    ++row;
    row = drawPersonalRows(surface, data, jd, d, row, acw, lineHeight);
  }
}
