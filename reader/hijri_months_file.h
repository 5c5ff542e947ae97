// The Hijri months of calendar.ini, read through a data-file reader.
#pragma once
#include "reader/data_file_reader.h"
#include "calendar/hijri_calendar.h"

HijriMonths loadHijriMonths(DataFileReader& files);
// The same with other limits than the file's (tests, tools).
HijriMonths loadHijriMonths(DataFileReader& files, const HijriLimits& limits);
