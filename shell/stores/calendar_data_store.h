// The calendar data in use: the shipped calendar.ini and events.ini beside
// the program or, when it is newer, the data installed from a signed
// package in the user's folder (%APPDATA%\Velmora\data, see
// updates/installed_data.h). Installing writes the new folder whole before
// it replaces the old one, which is kept as data.previous.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "updates/data_package.h"

// Where the data in use is read from.
struct CalendarDataSource {
  std::u16string folder;    // the installed folder with its separator; empty: beside the program
  int64_t version = 0;      // that of the shipped files, or the installed package's
  int64_t installedAt = 0;  // the installed data's date, seconds since 1970 (0: shipped)
};
// The newest whole data: data\ (data.previous\ when data\ is not whole) when
// its version is newer than the shipped files', else the shipped files; the
// shipped files too while the user has chosen them.
CalendarDataSource newestCalendarDataSource();
// The installed data that would be used without that choice, if any.
std::optional<CalendarDataSource> installedCalendarDataSource();
// Help > "Use the Shipped Calendar Data" (data-choice.ini in the user's
// folder). Choosing writes the file; empty on success, else the message for
// the user (nothing changed then).
bool shippedCalendarDataChosen();
std::u16string chooseShippedCalendarData(bool shipped);
// When that choice last changed, seconds since 1970 (0: never).
int64_t calendarDataChoiceChangedAt();
// The user's folder of the program (%APPDATA%\Velmora): their own occasions,
// the corrections and the installed data are in it. Empty where it is unknown.
std::u16string userDataFolder();
// The user's files whose change means the value is built again: the
// corrections file and the package.ini of both installed folders (empty
// where the user's folder is unknown).
inline constexpr size_t WatchedUserFileCount = 3;
std::array<std::u16string, WatchedUserFileCount> watchedUserFiles();
// Installs the package's files; empty on success, else the message for the
// user (the data in use is then the same). Either way the caller has the
// value built again (CalendarDataOwner::rebuild), which puts the newest in use.
std::u16string installCalendarData(const DataPackage& package);
