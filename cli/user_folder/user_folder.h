// --user-dir DIR of the command-line tools: what the program reads from the
// user's own folder (%APPDATA%\Velmora), so the tools show what it shows.
//   events.ini         the personal occasions (when the tool shows them)
//   data\              installed calendar data, used when newer than the
//                      files otherwise read (data.previous\ when data\ is
//                      not whole, as after an installation cut short)
//   hijri-months.ini   the user's Hijri month corrections, on top
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "calendar/hijri_corrections.h"
#include "occasions/calendar_data.h"
#include "reader/data_file_reader.h"
#include "updates/installed_data.h"

struct UserFolderUse {
  std::string problem;                       // a reason to stop (exit status 2), else empty
  std::string warning;                       // corrections that do not fit the data: not in force
  std::string personalFile;                  // DIR's events.ini when it exists
  std::u16string dataFolder;                 // the installed folder in use (with its separator), else empty
  int64_t installedVersion = 0;              // 0 when the installed data is not used
  int64_t installedAt = 0;                   // the installed data's date, seconds since 1970
  DataChoice choice;                         // data-choice.ini: the shipped files chosen over a package
  std::vector<HijriMonthCorrection> stored;  // hijri-months.ini
  std::vector<HijriCorrectionRemoval> removals;  // its corrections taken away
  CorrectedHijriTable corrections;               // as measured by loadUserFolderData
};

// What DIR holds; the data files themselves are read by loadUserFolderData.
UserFolderUse readUserFolder(const std::string& dir);
// The data value as the program builds it: base's files (those of --data-dir
// or beside the program), or DIR's installed data when it is used, with the
// personal file at personalPath (empty: none) and DIR's corrections on top.
// Corrections that do not fit are left out and use.warning says so.
CalendarData loadUserFolderData(UserFolderUse& use, DataFileReader& base, const std::u16string& personalPath);
