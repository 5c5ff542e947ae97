// Iran's official calendar (occasions/official-occasions.txt) as one value:
// parsed once from the file's text, then handed down by const reference.
// A Persian year's occasions are arranged once into a table by day, so a
// day's or a month's occasions are a range of it, never a search.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/calendar_date.h"
#include "calendar/hijri_calendar.h"
#include "occasions/official_calendar.h"
#include "occasions/personal_occasions.h"

// Longest title kept (longer ones are cut): room for every official title.
inline constexpr size_t MaxOfficialTitleLength = 255;

// The file's lines; comments, blank lines and lines that are not understood
// are skipped (the last are listed in badLines).
OfficialCalendar parseOfficialCalendar(std::u16string_view text);
// The file's bytes, decoded by the rules of the other data files.
OfficialCalendar readOfficialCalendar(std::string_view bytes);

// The days of one Persian year on which each occasion falls.
struct OfficialDay {
  JulianDay day;
  int32_t occasion;  // index into OfficialCalendar::occasions
};
struct OfficialYear {
  int32_t persianYear = 0;
  JulianDay first = 0;            // 1 Farvardin
  std::vector<OfficialDay> days;  // by day, then in the file's order
  std::vector<int32_t> dayStart;  // days index of each day of the year, and one past
};
OfficialYear arrangeOfficialYear(const OfficialCalendar& calendar, const HijriMonths& hijri,
                                 int32_t persianYear);

// Whether events.ini has an occasion on the day, by calendar.
struct EventsIniDay {
  bool persian = false;
  bool hijri = false;
};
// The occasions of one day of the arranged year, in the file's order, in
// shown categories, less those marked sameAsEventsIni where events.ini has an
// occasion of their calendar that day (it shows them already).
std::vector<const OfficialOccasion*> officialOccasionsOn(const OfficialCalendar& calendar,
                                                         const OfficialYear& year, JulianDay day,
                                                         CategorySet shown, EventsIniDay eventsIni);

// The file name beside the program.
inline constexpr std::u16string_view OfficialFileName = u"official-occasions.txt";
