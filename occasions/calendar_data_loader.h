// Builds the data value from the files a reader sees.
#pragma once
#include <span>

#include "calendar/hijri_corrections.h"
#include "reader/data_file_reader.h"
#include "occasions/calendar_data.h"

// Every file read once: calendar.ini, the shipped and the personal occasions.
CalendarData loadCalendarData(DataFileReader& files);
// The same with other Hijri limits than the file's (tests, tools).
CalendarData loadCalendarData(DataFileReader& files, const HijriLimits& limits);
// The occasions of one file.
OccasionTables loadOccasionTables(DataFileReader& files, DataFile file);
// The value with the user's Hijri month corrections layered over calendar.ini:
// measured against the table the files give, then read through a reader that
// answers the corrected month lengths. A set that does not fit the table is
// left out whole (hijriCorrections.ok false says why).
CalendarData loadCorrectedCalendarData(DataFileReader& files,
                                       std::span<const HijriMonthCorrection> corrections);
