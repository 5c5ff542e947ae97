// The one owner of the data value in the program: it reads the data files
// through the reader in force, checks their stamps once per message that
// may show data and builds the value again only when one has changed. Every
// other part of the shell gets the value from here and hands it down by
// const reference.
#pragma once
#include <memory>
#include <string>

#include "occasions/calendar_data.h"

// The value as last built (built at the first call).
const CalendarData& calendarData();
// The same, kept alive by the holder: a paint holds it, so that a message
// handled meanwhile that rebuilds the value cannot pull it from under it.
std::shared_ptr<const CalendarData> heldCalendarData();
// Looks at the files' stamps; rebuilds the value when one of them changed,
// so that an edit of a data file shows at the next paint.
void refreshCalendarData();
// Reads the user's own occasions from path (empty: none) from now on.
void usePersonalFilePath(std::u16string path);
