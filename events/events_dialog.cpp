// The rows of the events dialog: every day of the shown Persian month that
// has a Persian or a Hijri occasion, red when the day is a holiday, then one
// row for each official occasion events.ini does not show (red when it is a
// holiday) and for each personal one.
#include "events/events_dialog.h"

#include <limits>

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

// Where the rows go: row 1 is the first line, less the rows scrolled away.
struct RowPlace {
  int32_t row = 1;
  int32_t firstRow = 0;
  int32_t lineHeight = 0;
  bool visible() const { return row > firstRow; }
  int32_t y() const { return (row - firstRow) * lineHeight; }
};

// Takes the rows' drawing when none is in sight, so only the metrics are asked.
class NoDrawing final : public DrawingSurface {
 public:
  void selectFont(PageFont) override {}
  void setTextColour(Colour) override {}
  void setTransparentBackground() override {}
  void setTextAlign(TextAlign) override {}
  void drawText(int32_t, int32_t, std::u16string_view) override {}
  void roundRect(int32_t, int32_t, int32_t, int32_t, std::optional<Colour>) override {}
  void andBitmap(int32_t, int32_t, int32_t, int32_t, int32_t) override {}
  void moveTo(int32_t, int32_t) override {}
  void lineTo(int32_t, int32_t) override {}
  TextMetrics textMetrics() override { return {}; }
};

// Starts a row at y: its colour, font and day number, then right alignment
// for the texts.
void startRow(DrawingSurface& surface, Colour colour, int32_t day, int32_t y, int32_t acw) {
  surface.setTextColour(colour);
  surface.selectFont(PageFont::EventsFont);
  surface.setTransparentBackground();
  surface.setTextAlign(TextAlign::Left);
  surface.drawText(acw + 495, y, decimalText(day).view());
  surface.setTextAlign(TextAlign::Right);
}

// One row per personal occasion of the day, after the shipped ones: the day
// number and the labelled text, red when it is a holiday.
void drawPersonalRows(DrawingSurface& surface, const CalendarData& data, JulianDay jd, int32_t day, RowPlace& place,
                      int32_t acw) {
  const DayPersonalOccasions own = personalOccasionsOn(data, jd);
  for (int32_t i = 0; i < own.count; ++i) {
    const OccasionValue& value = own.items[i].value;
    if (place.visible()) {
      const int32_t y = place.y();
      startRow(surface, occasionFlag(value) == 1 ? HolidayRed : TextBlack, day, y, acw);
      surface.drawText(acw + 483, y,
                       std::u16string(PersonalLabel) + std::u16string(occasionText(value)));
    }
    ++place.row;
  }
}

// One row per official occasion of the day that events.ini does not show.
void drawOfficialRows(DrawingSurface& surface, const CalendarData& data,
                      const EventsDialogOfficial& official, JulianDay jd,
                      int32_t day, EventsIniDay eventsIni, RowPlace& place, int32_t acw) {
  if (official.calendar == nullptr || official.year == nullptr) return;
  for (const OfficialOccasion* o :
       officialOccasionsOn(*official.calendar, *official.year, jd, official.shown, eventsIni)) {
    if (place.visible()) {
      const int32_t y = place.y();
      startRow(surface, o->holiday() ? HolidayRed : TextBlack, day, y, acw);
      std::u16string text = o->title;
      if (o->calendar == OccasionCalendar::Hijri) text = withPredictionMark(data, text, jd);
      surface.drawText(acw + 483, y, text);
    }
    ++place.row;
  }
}
}  // namespace

void paintEventsDialog(DrawingSurface& surface, const CalendarData& data, CalendarDate viewDate) {
  paintEventsDialog(surface, data, viewDate, EventsDialogOfficial{}, 0);
}

int32_t paintEventsDialog(DrawingSurface& surface, const CalendarData& data, CalendarDate viewDate,
                          const EventsDialogOfficial& given, int32_t firstRow) {
  const CalendarDate p = jdToJalali(gregorianToJd(viewDate));
  const int32_t length = jalaliMonthDays(p.year, p.month);
  const TextMetrics metrics = surface.textMetrics();
  const int32_t acw = metrics.aveCharWidth;
  RowPlace place{1, firstRow, metrics.height + metrics.externalLeading};
  // A table arranged for another year has nothing to say about this one.
  const EventsDialogOfficial official =
      given.year != nullptr && given.year->persianYear == p.year ? given : EventsDialogOfficial{};

  for (int32_t d = 1; d <= length; ++d) {
    const JulianDay jd = jalaliToJd(p.year, p.month, d);
    const CalendarDate h = jdToHijri(data.hijri, jd);
    const OccasionValue& hijri = hijriOccasion(data, h.year, h.month, h.day);
    const OccasionValue& persian = persianOccasion(data, p.month, d);
    const EventsIniDay eventsIni{!persian.empty(), !hijri.empty()};
    if (persian.empty() && hijri.empty()) {
      drawOfficialRows(surface, data, official, jd, d, eventsIni, place, acw);
      drawPersonalRows(surface, data, jd, d, place, acw);
      continue;
    }

    if (place.visible()) {
      const int32_t y = place.y();
      startRow(surface, isHoliday(data, p.year, p.month, d) == 1 ? HolidayRed : TextBlack, d, y, acw);
      surface.drawText(acw + 483, y, occasionText(persian));
      const int32_t persianLength = static_cast<int32_t>(persian.size());
      surface.drawText(acw + 483 - EstimatedCharWidth * persianLength, y,
                       withPredictionMark(data, occasionText(hijri), jd));
    }
    ++place.row;
    drawOfficialRows(surface, data, official, jd, d, eventsIni, place, acw);
    drawPersonalRows(surface, data, jd, d, place, acw);
  }
  return place.row - 1;
}

int32_t eventsDialogRows(const CalendarData& data, CalendarDate viewDate,
                         const EventsDialogOfficial& official) {
  NoDrawing surface;
  // Every row lies above a first row that is never reached, so none is drawn.
  return paintEventsDialog(surface, data, viewDate, official, std::numeric_limits<int32_t>::max());
}
