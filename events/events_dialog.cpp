// The rows of the events dialog: every day of the shown Persian month that
// has a Persian or a Hijri occasion (the day number red when the day is a
// holiday, each text red when it is one), then one row for each official
// occasion events.ini does not show (red when it is a holiday) and for each
// personal one; a text too long for the list ends in "…". When a lunar date
// of the rows lies in a predicted month, a last grey row says so once.
#include "events/events_dialog.h"

#include <limits>
#include <string>
#include <vector>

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
// Where a row's texts end (right aligned) and its day number starts, past
// the average character width.
constexpr int32_t TextRight = 483;
constexpr int32_t DayNumberLeft = 495;
// Ends a text cut to the list's width; after a right-to-left text, a
// right-to-left mark keeps it at the text's end (its left), not at the
// right of the line where a left-to-right line would put it.
constexpr std::u16string_view Ellipsis = u"\u2026";
constexpr char16_t RightToLeftMark = u'\u200F';
// Between two texts of one row in the whole text of the row.
constexpr std::u16string_view TextSeparator = u"، ";
// The quiet last row of a month whose lunar dates are predicted.
constexpr Colour QuietGrey = rgb(128, 128, 128);
constexpr std::u16string_view PredictedMonthsEnd = u" شاید یک روز جابه‌جا شود";

// The predicted Hijri months among the month's rows, in their order.
struct PredictedMonths {
  std::vector<CalendarDate> months;  // year and month; day 1
  void add(const CalendarData& data, JulianDay jd) {
    if (!isPredictedHijriDay(data.hijri, jd)) return;
    const CalendarDate h = jdToHijri(data.hijri, jd);
    const CalendarDate month{h.year, h.month, 1};
    if (months.empty() || !(months.back() == month)) months.push_back(month);
  }
};

// "پیش‌بینی رمضان ۱۴۴۸: شاید یک روز جابه‌جا شود", the months joined by "و".
std::u16string predictedMonthsText(const PredictedMonths& predicted) {
  std::u16string text(PredictedHijriMark);
  for (size_t i = 0; i < predicted.months.size(); ++i) {
    const CalendarDate m = predicted.months[i];
    text += i == 0 ? u" " : u" و ";
    text += HijriMonthNames[m.month - 1];
    text += u" ";
    text += toPersianDigits(m.year).view();
  }
  return text + u":" + std::u16string(PredictedMonthsEnd);
}

// Where the rows go: row 1 is the first line, less the rows scrolled away.
// The whole text of each row goes to wholeTexts when it is given.
struct RowPlace {
  int32_t row = 1;
  int32_t firstRow = 0;
  int32_t lineHeight = 0;
  std::vector<EventsDialogRow>* wholeTexts = nullptr;
  PredictedMonths predicted;
  bool visible() const { return row > firstRow; }
  int32_t y() const { return (row - firstRow) * lineHeight; }
  void next(int32_t day, std::u16string_view wholeText) {
    if (wholeTexts != nullptr) wholeTexts->push_back({day, std::u16string(wholeText)});
    ++row;
  }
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
  surface.drawText(acw + DayNumberLeft, y, decimalText(day).view());
  surface.setTextAlign(TextAlign::Right);
}

// Arabic-script letters; its digits (Arabic-Indic and Persian) set no direction.
bool isArabicScriptLetter(char16_t c) {
  const bool digit = (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9);
  return !digit &&
         ((c >= 0x0620 && c <= 0x06FF) || (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF));
}

bool isLatinLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

// Whether the first letter that sets a direction is a right-to-left one.
bool startsRightToLeft(std::u16string_view text) {
  for (const char16_t c : text) {
    if (isArabicScriptLetter(c)) return true;
    if (isLatinLetter(c)) return false;
  }
  return false;
}

// The text whole when it fits in width, else cut where it fits with "…"
// after it (never inside a surrogate pair).
std::u16string fittedText(DrawingSurface& surface, std::u16string_view text, int32_t width) {
  if (surface.textWidth(text) <= width) return std::u16string(text);
  std::u16string end(Ellipsis);
  if (startsRightToLeft(text)) end += RightToLeftMark;
  const auto cut = [&](size_t n) {
    if (n > 0 && n < text.size() && text[n] >= 0xDC00 && text[n] <= 0xDFFF) --n;
    std::u16string_view kept = text.substr(0, n);
    while (!kept.empty() && kept.back() == u' ') kept.remove_suffix(1);
    return std::u16string(kept) + end;
  };
  // The longest cut that fits: the widths grow with the length kept.
  size_t low = 0;
  size_t high = text.size();
  while (low < high) {
    const size_t mid = (low + high + 1) / 2;
    if (surface.textWidth(cut(mid)) <= width) {
      low = mid;
    } else {
      high = mid - 1;
    }
  }
  return cut(low);
}

// A row's one text, right aligned where the texts end and cut to the room
// left of it (an average character from the list's edge).
void drawRowText(DrawingSurface& surface, std::u16string_view text, int32_t y, int32_t acw) {
  surface.drawText(acw + TextRight, y, fittedText(surface, text, TextRight));
}

// One row per personal occasion of the day, after the shipped ones: the day
// number and the labelled text, red when it is a holiday.
void drawPersonalRows(DrawingSurface& surface, const CalendarData& data, JulianDay jd, int32_t day,
                      RowPlace& place, int32_t acw) {
  const DayPersonalOccasions own = personalOccasionsOn(data, jd);
  for (int32_t i = 0; i < own.count; ++i) {
    const OccasionValue& value = own.items[i].value;
    const std::u16string text = std::u16string(PersonalLabel) + std::u16string(occasionText(value));
    if (place.visible()) {
      const int32_t y = place.y();
      startRow(surface, occasionFlag(value) == 1 ? HolidayRed : TextBlack, day, y, acw);
      drawRowText(surface, text, y, acw);
    }
    if (own.items[i].calendar == OccasionCalendar::Hijri) place.predicted.add(data, jd);
    place.next(day, text);
  }
}

// One row per official occasion of the day that events.ini does not show.
void drawOfficialRows(DrawingSurface& surface, const CalendarData& data, const EventsDialogOfficial& official,
                      JulianDay jd, int32_t day, EventsIniDay eventsIni, RowPlace& place, int32_t acw) {
  if (official.calendar == nullptr || official.year == nullptr) return;
  for (const OfficialOccasion* o :
       officialOccasionsOn(*official.calendar, *official.year, jd, official.shown, eventsIni)) {
    if (place.visible()) {
      const int32_t y = place.y();
      startRow(surface, o->holiday() ? HolidayRed : TextBlack, day, y, acw);
      drawRowText(surface, o->title, y, acw);
    }
    if (o->calendar == OccasionCalendar::Hijri) place.predicted.add(data, jd);
    place.next(day, o->title);
  }
}

// The events.ini row of a day: the day number red when the day is a
// holiday, each text red only when it is one.
void drawEventsIniRow(DrawingSurface& surface, const CalendarData& data, CalendarDate p,
                      const OccasionValue& persian, const OccasionValue& hijri, RowPlace& place,
                      int32_t acw) {
  const JulianDay jd = jalaliToJd(p.year, p.month, p.day);
  if (place.visible()) {
    const int32_t y = place.y();
    startRow(surface, isHoliday(data, p.year, p.month, p.day) == 1 ? HolidayRed : TextBlack, p.day, y, acw);
    surface.setTextColour(occasionFlag(persian) == 1 ? HolidayRed : TextBlack);
    surface.drawText(acw + TextRight, y, occasionText(persian));
    const int32_t persianLength = static_cast<int32_t>(persian.size());
    surface.setTextColour(occasionFlag(hijri) == 1 ? HolidayRed : TextBlack);
    surface.drawText(acw + TextRight - EstimatedCharWidth * persianLength, y, occasionText(hijri));
  }
  if (!hijri.empty()) place.predicted.add(data, jd);
  std::u16string whole(occasionText(persian));
  if (!persian.empty() && !hijri.empty()) whole += TextSeparator;
  whole += occasionText(hijri);
  place.next(p.day, whole);
}

// The last row, without a day number, when any lunar date above it is predicted.
void drawPredictedRow(DrawingSurface& surface, RowPlace& place, int32_t acw) {
  if (place.predicted.months.empty()) return;
  const std::u16string text = predictedMonthsText(place.predicted);
  if (place.visible()) {
    surface.setTextColour(QuietGrey);
    surface.selectFont(PageFont::EventsFont);
    surface.setTransparentBackground();
    surface.setTextAlign(TextAlign::Right);
    drawRowText(surface, text, place.y(), acw);
  }
  place.next(0, text);
}
}  // namespace

void paintEventsDialog(DrawingSurface& surface, const CalendarData& data, CalendarDate viewDate) {
  paintEventsDialog(surface, data, viewDate, EventsDialogOfficial{}, 0);
}

namespace {
int32_t paintRows(DrawingSurface& surface, const CalendarData& data, CalendarDate viewDate,
                  const EventsDialogOfficial& given, RowPlace& place) {
  const CalendarDate p = jdToJalali(gregorianToJd(viewDate));
  const int32_t length = jalaliMonthDays(p.year, p.month);
  const int32_t acw = surface.textMetrics().aveCharWidth;
  // A table arranged for another year has nothing to say about this one.
  const EventsDialogOfficial official =
      given.year != nullptr && given.year->persianYear == p.year ? given : EventsDialogOfficial{};

  for (int32_t d = 1; d <= length; ++d) {
    const JulianDay jd = jalaliToJd(p.year, p.month, d);
    const CalendarDate h = jdToHijri(data.hijri, jd);
    const OccasionValue& hijri = hijriOccasion(data, h.year, h.month, h.day);
    const OccasionValue& persian = persianOccasion(data, p.month, d);
    const EventsIniDay eventsIni{!persian.empty(), !hijri.empty()};
    if (!persian.empty() || !hijri.empty()) {
      drawEventsIniRow(surface, data, {p.year, p.month, d}, persian, hijri, place, acw);
    }
    drawOfficialRows(surface, data, official, jd, d, eventsIni, place, acw);
    drawPersonalRows(surface, data, jd, d, place, acw);
  }
  drawPredictedRow(surface, place, acw);
  return place.row - 1;
}

RowPlace rowPlace(DrawingSurface& surface, int32_t firstRow) {
  const TextMetrics metrics = surface.textMetrics();
  RowPlace place;
  place.firstRow = firstRow;
  place.lineHeight = metrics.height + metrics.externalLeading;
  return place;
}
}  // namespace

int32_t paintEventsDialog(DrawingSurface& surface, const CalendarData& data, CalendarDate viewDate,
                          const EventsDialogOfficial& given, int32_t firstRow) {
  RowPlace place = rowPlace(surface, firstRow);
  return paintRows(surface, data, viewDate, given, place);
}

int32_t eventsDialogRows(const CalendarData& data, CalendarDate viewDate,
                         const EventsDialogOfficial& official) {
  NoDrawing surface;
  // Every row lies above a first row that is never reached, so none is drawn.
  return paintEventsDialog(surface, data, viewDate, official, std::numeric_limits<int32_t>::max());
}

std::vector<EventsDialogRow> eventsDialogRowTexts(const CalendarData& data, CalendarDate viewDate,
                                                  const EventsDialogOfficial& official) {
  NoDrawing surface;
  std::vector<EventsDialogRow> texts;
  RowPlace place = rowPlace(surface, std::numeric_limits<int32_t>::max());
  place.wholeTexts = &texts;
  paintRows(surface, data, viewDate, official, place);
  return texts;
}
