// The one owner of the data value in the program: it reads the data in use
// (the files beside the program, or the newer data installed in the user's
// folder) with the user's Hijri corrections on top, checks the files' stamps
// once per message that may show data and builds the value again only when
// one has changed. Every other part of the shell gets the value from here
// and hands it down by const reference.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "calendar/hijri_corrections.h"
#include "occasions/calendar_data.h"

// The value as last built (built at the first call).
const CalendarData& calendarData();
// The same, kept alive by the holder: a paint holds it, so that a message
// handled meanwhile that rebuilds the value cannot pull it from under it.
std::shared_ptr<const CalendarData> heldCalendarData();
// Looks at the files' stamps (the data files, the corrections file and the
// installed data's package.ini); rebuilds the value when one of them
// changed, so that an edit, a correction or an installation shows at the
// next paint.
void refreshCalendarData();
// Chooses the data folder again and rebuilds the value now (after the
// program itself installed data or saved corrections).
void rebuildCalendarData();
// Reads the user's own occasions from path (empty: none) from now on.
void usePersonalFilePath(std::u16string path);
// The same with their file in the user's folder (personal_store.h).
void usePersonalFile();
// The corrections measured against the data in use beneath them, before
// they are saved: ok false says why they do not fit.
CorrectedHijriTable measureHijriCorrections(std::span<const HijriMonthCorrection> corrections);
// The version of the data in use (that of the shipped files, or the installed package's).
int64_t calendarDataVersionInUse();
// The date of the installed data in use, seconds since 1970 (0 for the shipped files).
int64_t calendarDataInstalledAt();
