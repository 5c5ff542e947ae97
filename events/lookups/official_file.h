// Reads the official occasions file from disk, with the size limit of the
// other data files.
#pragma once
#include <optional>
#include <string>

#include "events/lookups/official_occasions.h"

// The official calendar in the file at path; nothing when it is missing,
// unreadable or larger than the data files may be.
std::optional<OfficialCalendar> loadOfficialCalendar(const std::u16string& path);
