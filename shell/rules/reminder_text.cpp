/*
 * Collects the occasion texts of single days and packs them into two size-limited strings, the
 * tray tooltip and the reminder balloon. Both end in cutCleanly, so neither outgrows its field.
 * The balloon goes through dayTexts, whose HolidayTexts argument lets holidays be put on their own
 * line without being repeated below it. Around it runs a daily cycle: dueReminders works out from
 * the stored settings which parts are due, reminderBalloonText words them, and notedAsDone takes
 * the same DueReminders and returns the settings to keep. Days are Julian day numbers, so tomorrow
 * or a lead time is plain arithmetic.
 */
#include "shell/rules/reminder_text.h"

#include "calendar/day_numbers.h"
#include "calendar/hijri_calendar.h"
#include "calendar/hijri_prediction.h"
#include "calendar/numerals_and_names.h"
#include "calendar/persian_calendar.h"
#include "occasions/occasions.h"
#include "occasions/personal_occasions.h"
#include "shell/rules/tray_text.h"

namespace {
constexpr std::u16string_view Ellipsis = u"\u2026";
constexpr std::u16string_view TodayLabel = u"امروز: ";
constexpr std::u16string_view TomorrowLabel = u"فردا: ";
constexpr std::u16string_view ListSeparator = u"، ";
constexpr std::u16string_view AheadLabel = u"پیش رو: ";
constexpr std::u16string_view DaysAheadWord = u" روز دیگر";
constexpr std::u16string_view HolidayTodayLabel = u"امروز تعطیل است: ";
constexpr std::u16string_view HolidayTomorrowLabel = u"فردا تعطیل است: ";

bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// A lunar date of a predicted month may still move by a day: every text of
// one carries the mark, as on the page and in the events dialog.
std::u16string markedIfPredicted(const HijriMonths& hijri, JulianDay jd, std::u16string text) {
  if (isPredictedHijriDay(hijri, jd)) text += u" (" + std::u16string(PredictedHijriMark) + u")";
  return text;
}

std::u16string joined(const std::vector<std::u16string>& texts) {
  std::u16string out;
  for (const std::u16string& t : texts) {
    if (!out.empty()) out += ListSeparator;
    out += t;
  }
  return out;
}
}  // namespace

std::u16string cutCleanly(std::u16string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::u16string(text);
  // With no room even for the ellipsis the result is empty, which also keeps the unsigned
  // subtraction below from wrapping.
  if (limit < Ellipsis.size()) return {};
  std::size_t keep = limit - Ellipsis.size();
  // text[keep] is the first unit dropped; if it is a low surrogate, its high half would be left
  // dangling, so that goes too. With limit 4 and a text of a, b, a surrogate pair, c, d, keep
  // starts at 3, steps back to 2, and the result is a, b and the ellipsis.
  if (keep > 0 && isLowSurrogate(text[keep])) --keep;
  return std::u16string(text.substr(0, keep)) + std::u16string(Ellipsis);
}

std::vector<std::u16string> personalTextsOn(const CalendarData& data, JulianDay jd) {
  std::vector<std::u16string> texts;
  const DayPersonalOccasions own = personalOccasionsOn(data, jd);
  for (int32_t i = 0; i < own.count; ++i) {
    const std::u16string_view text = occasionText(own.items[i].value);
    if (text.empty()) continue;
    texts.push_back(own.items[i].calendar == OccasionCalendar::Hijri
                        ? markedIfPredicted(data.hijri, jd, std::u16string(text))
                        : std::u16string(text));
  }
  return texts;
}

namespace {
// Which of a day's texts: all, the official holidays alone, or all but those.
enum class HolidayTexts { Included, Only, Left };

// For Only the inner comparison is true, so holidays pass; for Left it is false, so the others
// pass.
bool wanted(HolidayTexts which, bool holiday) {
  return which == HolidayTexts::Included || holiday == (which == HolidayTexts::Only);
}

std::vector<std::u16string> officialTexts(const HijriMonths& hijri, const TrayOfficial& official,
                                          JulianDay jd, EventsIniDay eventsIni, HolidayTexts which) {
  std::vector<std::u16string> texts;
  if (official.calendar == nullptr) return texts;
  // Once a day for the tray: the day's year is arranged for the call.
  const OfficialYear year = arrangeOfficialYear(*official.calendar, hijri, jdToJalali(jd).year);
  for (const OfficialOccasion* o :
       officialOccasionsOn(*official.calendar, year, jd, official.shown, eventsIni)) {
    if (!wanted(which, o->holiday())) continue;
    texts.push_back(o->calendar == OccasionCalendar::Hijri ? markedIfPredicted(hijri, jd, o->title)
                                                           : o->title);
  }
  return texts;
}

// Order matters to the reader and to the cut: events.ini's holidays, then official occasions, then
// personal ones, so the user's own texts are the first to be lost when a balloon is too long.
std::vector<std::u16string> dayTexts(const CalendarData& data, JulianDay jd, const TrayOfficial& official,
                                     HolidayTexts which) {
  std::vector<std::u16string> texts;
  const CalendarDate p = jdToJalali(jd);
  const CalendarDate h = jdToHijri(data.hijri, jd);
  const OccasionValue& persian = persianOccasion(data, p.month, p.day);
  const OccasionValue& hijri = hijriOccasion(data, h.year, h.month, h.day);
  const bool holidays = wanted(which, true);
  if (holidays && occasionFlag(persian) == 1 && !occasionText(persian).empty()) {
    texts.emplace_back(occasionText(persian));
  }
  if (holidays && occasionFlag(hijri) == 1 && !occasionText(hijri).empty()) {
    texts.push_back(markedIfPredicted(data.hijri, jd, std::u16string(occasionText(hijri))));
  }
  // events.ini's holidays are named above; its other occasions are not.
  const EventsIniDay named{occasionFlag(persian) == 1, occasionFlag(hijri) == 1};
  for (std::u16string& t : officialTexts(data.hijri, official, jd, named, which))
    texts.push_back(std::move(t));
  // Personal occasions count as non-holidays here whatever their own flag says, so they appear for
  // Included and Left and stay out of the holiday lines.
  if (wanted(which, false)) {
    for (std::u16string& t : personalTextsOn(data, jd)) texts.push_back(std::move(t));
  }
  return texts;
}
}  // namespace

std::vector<std::u16string> officialTextsOn(const HijriMonths& hijri, const TrayOfficial& official,
                                            JulianDay jd, EventsIniDay eventsIni) {
  return officialTexts(hijri, official, jd, eventsIni, HolidayTexts::Included);
}

std::vector<std::u16string> reminderTextsOn(const CalendarData& data, JulianDay jd,
                                            const TrayOfficial& official) {
  return dayTexts(data, jd, official, HolidayTexts::Included);
}

std::vector<std::u16string> officialHolidayTextsOn(const CalendarData& data, JulianDay jd,
                                                   const TrayOfficial& official) {
  return dayTexts(data, jd, official, HolidayTexts::Only);
}

std::u16string trayTooltipWithOccasions(const CalendarData& data, CalendarDate today,
                                        const TrayOfficial& official) {
  std::u16string tip = trayTooltipText(data.hijri, today);
  const std::size_t limit = TrayTipUnits - 1;
  const JulianDay jd = gregorianToJd(today);
  std::vector<std::u16string> lines = personalTextsOn(data, jd);
  // Unlike dayTexts, this list does not add events.ini's flagged holidays, so it passes a default
  // EventsIniDay instead of the day's flags.
  for (std::u16string& t : officialTextsOn(data.hijri, official, jd, EventsIniDay{}))
    lines.push_back(std::move(t));
  for (const std::u16string& text : lines) {
    // A line needs room for its line break and more than the ellipsis.
    if (tip.size() + 1 + Ellipsis.size() + 1 > limit) break;
    const std::u16string line = cutCleanly(text, limit - tip.size() - 1);
    if (line.empty()) break;
    tip += u"\n" + line;
    // A line shorter than its text was cut, so the tooltip is full and a later, shorter text must
    // not slip in after it.
    if (line.size() < text.size()) break;
  }
  return tip;
}

std::vector<std::u16string> aheadTextsOn(const CalendarData& data, JulianDay today, JulianDay lastShown) {
  std::vector<std::u16string> texts;
  if (!personalOccasionsPossible(data) || data.personal.leads.empty()) return texts;
  constexpr JulianDay AfterTomorrow = 2;
  // Today and tomorrow have balloon lines of their own, so the scan starts at the day after
  // tomorrow.
  for (JulianDay day = today + AfterTomorrow; day <= today + MaxLeadDays; ++day) {
    const DayPersonalOccasions own = personalOccasionsOn(data, day);
    for (int32_t i = 0; i < own.count; ++i) {
      const PersonalOccasion& o = own.items[i];
      const JulianDay remindFrom = day - o.leadDays;
      // The lead must begin after lastShown and no later than today. For an occasion on day 103
      // with a lead of 3, remindFrom is 100: it is named on day 100 when lastShown is 99, and
      // skipped on day 101 when lastShown is 100. If the last balloon was on day 98 and the next
      // is on day 101, it is still named, as two days ahead.
      if (o.leadDays == 0 || remindFrom > today || remindFrom <= lastShown) continue;
      const std::u16string_view text = occasionText(o.value);
      if (text.empty()) continue;
      texts.push_back(std::u16string(text) + u" (" + std::u16string(toPersianDigits(day - today)) +
                      std::u16string(DaysAheadWord) + u")");
    }
  }
  return texts;
}

std::u16string reminderText(const CalendarData& data, CalendarDate today, const TrayOfficial& official,
                            JulianDay lastShown) {
  // The holidays part keeps its default of false, so no holiday line is written and holidays stay
  // among the day's other texts.
  return reminderBalloonText(data, today, official, {.occasions = true, .occasionsLast = lastShown});
}

std::u16string reminderBalloonText(const CalendarData& data, CalendarDate today, const TrayOfficial& official,
                                   const DueReminders& due) {
  const JulianDay jd = gregorianToJd(today);
  // A holiday is named the day before, or on its day when that was missed.
  const bool missed = due.holidays && due.holidaysLast > 0 && due.holidaysLast < jd - 1;
  std::u16string text;
  const auto addLine = [&text](std::u16string_view label, const std::vector<std::u16string>& texts) {
    if (texts.empty()) return;
    if (!text.empty()) text += u"\n";
    text += std::u16string(label) + joined(texts);
  };
  if (missed) addLine(HolidayTodayLabel, officialHolidayTextsOn(data, jd, official));
  if (due.holidays) addLine(HolidayTomorrowLabel, officialHolidayTextsOn(data, jd + 1, official));
  if (due.occasions) {
    // A holiday is named once in a balloon: on its own line when it has one.
    const auto textsOn = [&](JulianDay day, bool holidayLine) {
      return dayTexts(data, day, official, holidayLine ? HolidayTexts::Left : HolidayTexts::Included);
    };
    // Each day leaves its holidays out only if its own holiday line was requested above: today's
    // depends on missed, tomorrow's on due.holidays.
    addLine(TodayLabel, textsOn(jd, missed));
    addLine(TomorrowLabel, textsOn(jd + 1, due.holidays));
    addLine(AheadLabel, aheadTextsOn(data, jd, due.occasionsLast > 0 ? due.occasionsLast : jd - 1));
  }
  // One unit of the field is kept back for the terminating zero, leaving 255.
  return cutCleanly(text, BalloonTextUnits - 1);
}

DueReminders dueReminders(const ReminderSettings& stored, JulianDay today) {
  DueReminders due;
  due.occasions = reminderDue(stored.occasions, stored.occasionsLast, today);
  // With no earlier balloon, the start lies before today - MaxLeadDays, so leads of up to
  // MaxLeadDays that are already running pass the test in aheadTextsOn. The holidays' last day is
  // handed on unchanged below, since reminderBalloonText gives 0 its own meaning.
  due.occasionsLast = stored.occasionsLast > 0 ? stored.occasionsLast : today - MaxLeadDays - 1;
  due.holidays = reminderDue(stored.holidays, stored.holidaysLast, today);
  due.holidaysLast = stored.holidaysLast;
  return due;
}

// A part that was not due keeps its old day, so switching it on later still shows how long it was
// silent. For a part noted today, reminderDue stays false until the day changes.
ReminderSettings notedAsDone(ReminderSettings stored, const DueReminders& due, JulianDay today) {
  if (due.occasions) stored.occasionsLast = today;
  if (due.holidays) stored.holidaysLast = today;
  return stored;
}
