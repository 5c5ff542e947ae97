// Random calendar.ini and events.ini with a random date and mode, drawn on
// the recording surface: the whole page and the events dialog.
#include <cstdint>

#include "events/events_dialog.h"
#include "events/full_month_page.h"
#include "page/recording_surface.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/support/memory_data_files.h"

namespace {}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const std::string_view calendarIni = input.part();
  const std::string_view eventsIni = input.part();
  MemoryDataFiles files(calendarIni, eventsIni);
  const CalendarData& calendarData = files.data();
  const CalendarMode mode = static_cast<CalendarMode>(input.byte() % 3);
  // Dates of the navigable range and a little beyond, as the window can hold.
  CalendarDate view{-4380 + static_cast<int32_t>(static_cast<uint32_t>(input.integer()) % 8003),
                    1 + input.byte() % 12, 1 + input.byte() % 31};
  const CalendarDate today{view.year, 1 + input.byte() % 12, 1 + input.byte() % 31};
  if (mode == ModeHijri) view.year = clampYear(calendarData.hijri.limits, view.year, ModeHijri);
  PageRecorder recorder;
  const PageContext page{{393, 509}, &recorder, today, calendarData};
  drawMonthPage(page, mode, view);
  paintEventsDialog(*recorder.obtain(), calendarData, view);
  return 0;
}
