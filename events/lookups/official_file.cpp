#include "events/lookups/official_file.h"

#include "calendar/profile_file.h"

// Read as calendar.ini and events.ini are, within the same size limit.
std::optional<OfficialCalendar> loadOfficialCalendar(const std::u16string& path) {
  const std::optional<std::string> bytes = readDataFileBytes(path);
  if (!bytes) return std::nullopt;
  return readOfficialCalendar(*bytes);
}
