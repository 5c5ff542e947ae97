// The one owner of the data value in the program, a part of the main
// window's object: it reads the data in use (the files beside the program,
// or the newer data installed in the user's folder) with the user's Hijri
// corrections on top, checks the files' stamps once per message that may
// show data and builds the value again only when one has changed. The rest
// of the shell gets the value from the window's owner and hands it down by
// const reference.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "calendar/hijri_corrections.h"
#include "files/file_system.h"
#include "occasions/calendar_data.h"
#include "shell/calendar_data_store.h"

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
  // corrections file and the installed data's package.ini); rebuilds the value when one of them
  // changed (or none was built yet), so that an edit, a correction or an
  // installation shows at the next paint. True when it rebuilt.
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
  std::unique_ptr<DataFileReader> reader_;  // of the data folder in use
  CalendarDataSource source_;
  std::u16string personalPath_;
  // The files besides the data folder's own that decide the value: looked
  // up again at each rebuild, not at each message.
  // The last is official-occasions.txt beside the program, which is not
  // one of the data folder's files.
  static constexpr size_t WatchedFileCount = WatchedUserFileCount + 1;
  std::array<std::u16string, WatchedFileCount> watched_;
  std::array<FileStamp, WatchedFileCount> stamps_{};
  const std::u16string officialPath_;
  std::shared_ptr<const CalendarData> data_;
};
