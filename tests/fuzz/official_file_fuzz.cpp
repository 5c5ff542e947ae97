// Any bytes as official-occasions.txt: parsed, arranged for a few Persian
// years (one of them from the input's first bytes), looked up day by day and
// exported as iCalendar.
#include <cstdint>
#include <string>

#include "calendar/persian_calendar.h"
#include "export/holiday_calendar.h"
#include "occasions/official_occasions.h"
#include "export/official_export.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/support/memory_data_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const int32_t someYear = input.integer() % 4000;
  const OfficialCalendar calendar = readOfficialCalendar(input.rest());
  MemoryDataFiles files;
  for (const int32_t year : {1, 1404, 1405, someYear}) {
    const OfficialYear arranged = arrangeOfficialYear(calendar, files.hijri(), year);
    const JulianDay first = jalaliToJd(year, 1, 1);
    for (JulianDay jd = first - 1; jd <= first + 366; jd += 7) {
      officialOccasionsOn(calendar, arranged, jd, AllCategories, {true, false});
      officialOccasionsOn(calendar, arranged, jd, 0, {});
    }
  }
  icalendarText(1405, officialYearEvents(calendar, files.hijri(), 1405), u"x");
  return 0;
}
