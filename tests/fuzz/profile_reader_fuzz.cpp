// Any bytes as calendar.ini and events.ini, then lookups of every kind:
// integers, strings, the Hijri limits and conversions, occasions.
#include <cstdint>
#include <string>

#include "calendar/hijri_calendar.h"
#include "calendar/numerals_and_names.h"
#include "reader/profile_file.h"
#include "occasions/occasions.h"
#include "tests/support/memory_data_files.h"

// Results are discarded: an input fails only by crashing, hanging or tripping a sanitizer, so a
// wrong value goes unnoticed here.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ProfileContent content = ProfileContent::parse(bytes);
  // The names include one section in two letter cases and an empty one.
  for (std::u16string_view section : {u"value", u"VALUE", u"1429", u"01", u"22a", u""}) {
    for (std::u16string_view key : {u"minJulianday", u"1", u"12", u"0", u"x"}) {
      if (const auto v = content.find(section, key)) {
        parseProfileInteger(*v);
        cutProfileValue(*v);
      }
    }
  }
  // The same bytes serve as both files, so one input can shape the Hijri limits and the occasions
  // together.
  MemoryDataFiles files(bytes, bytes);
  const CalendarData& calendarData = files.data();
  // Day 0 lies long before the Hijri era, which begins around 1948440.
  for (JulianDay jd : {0, 1948440, 2454546, 2460000, 3043968}) {
    const CalendarDate h = jdToHijri(calendarData.hijri, jd);
    hijriToJd(calendarData.hijri, h.year, h.month, h.day);
    hijriOccasion(calendarData, h.year, h.month, h.day);
  }
  for (int32_t m = 1; m <= 12; ++m) isHoliday(calendarData, 1403, m, m);
  clampYear(calendarData.hijri.limits, 2026, ModeHijri);
  return 0;
}
