// Builds the data value from the files a reader sees.
#pragma once
#include "reader/data_file_reader.h"
#include "occasions/calendar_data.h"

// Every file read once: calendar.ini, the shipped and the personal occasions.
CalendarData loadCalendarData(DataFileReader& files);
// The same with other Hijri limits than the file's (tests, tools).
CalendarData loadCalendarData(DataFileReader& files, const HijriLimits& limits);
// The occasions of one file.
OccasionTables loadOccasionTables(DataFileReader& files, DataFile file);
