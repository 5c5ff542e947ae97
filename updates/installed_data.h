// Calendar data installed from a package, in the user's folder:
//
//   data\           calendar.ini, events.ini and package.ini of the data in use
//                   (and official-occasions.txt when the package brought one)
//   data.previous\  the data installed before it
//   data.new\       a package being installed
//
// An installation writes data.new whole, then renames data to data.previous
// and data.new to data; a kill between the two renames leaves data.previous
// whole, which is then used.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr std::u16string_view InstalledDataFolder = u"data";
inline constexpr std::u16string_view PreviousDataFolder = u"data.previous";
inline constexpr std::u16string_view IncomingDataFolder = u"data.new";
inline constexpr std::u16string_view PackageInfoFile = u"package.ini";
// Iran's official calendar, in a package that brings one.
inline constexpr std::u16string_view OfficialCalendarFile = u"official-occasions.txt";

// Help > "Use the Shipped Calendar Data": data-choice.ini in the user's
// folder, read by the program and by the tools' --user-dir alike.
inline constexpr std::u16string_view DataChoiceFile = u"data-choice.ini";
struct DataChoice {
  bool useShipped = false;  // the shipped files rather than an installed package
  int64_t changedAt = 0;    // when the user last changed it, seconds since 1970 (UTC)
  friend bool operator==(const DataChoice&, const DataChoice&) = default;
};
std::string dataChoiceText(const DataChoice& choice);
// The choice the text states; none made (the installed data as usual) for a
// missing file or any other text.
DataChoice parseDataChoice(std::string_view text);

// What package.ini says of the installed data.
struct InstalledDataInfo {
  int64_t version = 0;
  std::string date;
};

std::string packageInfoText(const InstalledDataInfo& info);
// Nothing when the text is not such a file.
std::optional<InstalledDataInfo> parsePackageInfo(std::string_view text);

// Midnight (UTC) of a package's date "YYYY-MM-DD" in seconds since 1970; 0
// when it is no such date.
int64_t packageDateSeconds(std::string_view date);

// Which folder holds the installed data: data when whole, else
// data.previous when whole (an installation was cut short), else none.
enum class InstalledChoice { None, Current, Previous };
InstalledChoice chooseInstalledFolder(bool currentWhole, bool previousWhole);

// Whether installed data of that version is used rather than the shipped
// files: only when it is newer.
inline bool installedDataWins(int64_t installedVersion, int64_t shippedVersion) {
  return installedVersion > shippedVersion;
}
