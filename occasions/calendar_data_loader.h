// Builds the data value: from the bytes of its files (the program's one way,
// a pure function), or from the files a reader sees (tools, tests, the
// platform's reader).
#pragma once
#include <optional>
#include <span>
#include <string>

#include "calendar/hijri_corrections.h"
#include "reader/data_file_reader.h"
#include "reader/parsed_data_files.h"
#include "occasions/calendar_data.h"

// The bytes of every file the value is made of; nothing for a file that is
// missing or could not be read.
struct CalendarDataFiles {
  DataFileBytes data;                      // calendar.ini, events.ini, the user's events.ini
  std::optional<std::string> official;     // official-occasions.txt
  std::optional<std::string> corrections;  // the user's Hijri month corrections
  bool operator==(const CalendarDataFiles&) const = default;
};
// The value the files say, the corrections layered over calendar.ini.
CalendarData loadCalendarData(const CalendarDataFiles& files);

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
