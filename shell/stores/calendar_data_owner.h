// The one owner of the data value in the program, a part of the main
// window's object: at each message that may show data it looks whether the
// data in use (the files beside the program, or the newer data installed in
// the user's folder), the official calendar, the user's own occasions or
// Hijri corrections have changed, and only then reads the files' bytes and
// builds the value again with the pure loadCalendarData. The folders it
// watches report their changes, so their files' stamps are compared only
// after a report (and every few seconds, should a share never report one);
// the files in other folders are compared at every such message.
// The rest of the shell gets the value from the window's owner and hands it
// down by const reference.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "calendar/hijri_corrections.h"
#include "files/file_system.h"
#include "occasions/calendar_data.h"
#include "occasions/calendar_data_loader.h"
#include "shell/platform/folder_watch.h"
#include "shell/stores/calendar_data_store.h"
#include "shell/rules/calendar_data_files.h"

class DataFileReader;

class CalendarDataOwner {
 public:
  CalendarDataOwner();  // the official calendar's file beside the program
  ~CalendarDataOwner();
  CalendarDataOwner(const CalendarDataOwner&) = delete;
  CalendarDataOwner& operator=(const CalendarDataOwner&) = delete;

  // The value as last built. The window's creation builds the first one
  // (refresh); before it, the arithmetic months and no occasions.
  const CalendarData& value() const;
  // The same, kept alive by the holder: a paint holds it, so that a message
  // handled meanwhile that rebuilds the value cannot pull it from under it.
  std::shared_ptr<const CalendarData> held() const;
  // Looks at the files' stamps (the data files, the official calendar, the
  // corrections file and the installed data's package.ini) where a change
  // may have come; rebuilds the value when one of them changed (or none was
  // built yet), so that an edit, a correction or an installation shows at
  // the next paint. True when it rebuilt.
  bool refresh();
  // Chooses the data folder again and rebuilds the value now (after the
  // program itself installed data or saved corrections).
  void rebuild();
  // Reads the user's own occasions from path (empty: none) from now on.
  void usePersonalFilePath(std::u16string path);
  // The same with their file in the user's folder (personal_store.h).
  void usePersonalFile();
  // The corrections measured against the data in use beneath them, before
  // they are saved: ok false says why they do not fit.
  CorrectedHijriTable measureHijriCorrections(std::span<const HijriMonthCorrection> corrections);
  // The version of the data in use (that of the shipped files, or the installed package's).
  int64_t versionInUse() const { return source_.version; }
  // The date of the installed data in use, seconds since 1970 (0 for the shipped files).
  int64_t installedAt() const { return source_.installedAt; }

 private:
  CalendarData build(const CalendarDataFiles& bytes) const;
  std::vector<std::u16string> foldersToWatch();
  void watchFolders();
  void findUnreportedFiles();
  bool unreportedFilesUnchanged();
  PlatformFileSystem files_;
  CalendarDataSource source_;
  std::u16string personalPath_;
  const std::u16string officialPath_;
  CalendarDataPaths paths_;
  // The package.ini files that decide the data folder, and the stamps of
  // everything the value was built from.
  std::array<std::u16string, WatchedUserFileCount> userFiles_;
  std::array<FileStamp, WatchedUserFileCount> userStamps_{};
  CalendarDataStamps stamps_{};
  // The folders watched, and the files whose changes they do not report.
  FolderWatch watch_;
  std::vector<std::u16string> watchedFolders_;
  std::array<bool, CalendarDataFileCount> unreported_{};
  std::array<bool, WatchedUserFileCount> unreportedUser_{};
  uint32_t lastFullCheck_ = 0;              // GetTickCount when the folders were last watched anew
  std::optional<std::string> calendarIni_;  // the bytes the value was built from
  // The platform's profile functions read the files beside the program
  // themselves, where the build has them (a measurement build).
  std::unique_ptr<DataFileReader> platformReader_;
  std::shared_ptr<const CalendarData> data_;
};
