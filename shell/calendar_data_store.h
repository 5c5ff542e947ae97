// The calendar data in use: the shipped calendar.ini and events.ini beside
// the program or, when it is newer, the data installed from a signed
// package in the user's folder (%APPDATA%\Velmora\data, see
// updates/installed_data.h). Installing writes the new folder whole before
// it replaces the old one, which is kept as data.previous.
#pragma once
#include <cstdint>
#include <string>

#include "calendar/data_file_reader.h"
#include "updates/data_package.h"

// Makes the data-file reader read the newest of the shipped and the
// installed data with the user's Hijri corrections on top, and reloads the
// Hijri limits from it.
void useNewestCalendarData();
// The reader of the data in use beneath the user's corrections: that of the
// installed data, or nullptr for the shipped files (the default reader).
DataFileReader* calendarDataReader();
// The version of the data in use (that of the shipped files, or the installed package's).
int64_t calendarDataVersionInUse();
// The date of the installed data in use, seconds since 1970 (0 for the shipped files).
int64_t calendarDataInstalledAt();
// Installs the package's files and puts them in use; empty on success, else
// the message for the user (nothing changed then).
std::u16string installCalendarData(const DataPackage& package);
