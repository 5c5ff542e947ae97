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

#include "calendar/data_file_reader.h"
#include "calendar/hijri_corrections.h"

struct UserFolderUse {
  std::string problem;      // a reason to stop (exit status 2), else empty
  std::string warning;      // corrections that do not fit the data: not in force
  std::string personalFile;  // DIR's events.ini when it exists
  int64_t installedVersion = 0;  // 0 when the installed data is not used
  int64_t installedAt = 0;  // the installed data's date, seconds since 1970
  CorrectedHijriTable corrections;
};

// Puts DIR's installed data and corrections in force over base (the reader
// of --data-dir, or nullptr for the files beside the program).
UserFolderUse useUserFolder(const std::string& dir, DataFileReader* base);
