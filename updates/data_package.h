// A calendar data package: the Hijri month table (calendar.ini), the
// occasions (events.ini) and Iran's official calendar
// (official-occasions.txt) with a version and a date, signed by the
// maintainers. The file is text up to the data files:
//
//   VELMORA-DATA 1
//   version=2027040100          (grows with every release of the data)
//   date=2027-04-01             (the day the data was published)
//   corrections=1447-11 1447-12 (optional: the months of the announced
//                                record whose length the package changes)
//   calendar.ini=25450          (its length in bytes)
//   events.ini=4315
//   official-occasions.txt=9120 (optional: a package without it keeps the
//                                official calendar in use)
//   (an empty line)
//   the bytes of calendar.ini, events.ini, then official-occasions.txt
//   SIGNATURE=128 hex digits    (ECDSA P-256 over SHA-256 of all before it)
//
// Lines end in LF. Reading checks, in this order, the size cap, the
// signature's presence and form, the signature, the layout and the version,
// so that nothing of an unsigned file is interpreted.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "updates/package_calendar_check.h"

// A larger file is refused before anything else (the data is about 30 KB).
inline constexpr size_t MaxDataPackageBytes = 1024 * 1024;

struct DataPackage {
  int64_t version = 0;
  std::string date;  // YYYY-MM-DD
  std::string calendarIni;
  std::string eventsIni;
  std::string officialOccasions;  // empty: the package holds none
  std::vector<HijriMonthRef> corrections;
};

using PackageSignature = std::array<uint8_t, 64>;  // r then s, 32 bytes each, big-endian

// Everything the signature covers.
std::string packageSignedPart(const DataPackage& package);
// The whole file.
std::string packageFileText(const DataPackage& package, const PackageSignature& signature);

enum class PackageProblem {
  None,
  TooLarge,
  Unsigned,      // no signature line at the end (also a truncated file)
  BadSignature,  // signed, but not by the key built into the program
  Garbled,       // signed, but not laid out as a package
  BadCalendar,   // laid out, but its Hijri table is no sound calendar (package_calendar_check.h)
  NotNewer,      // not newer than the data in use
};

// Splits a file into its signed part and its signature; false (Unsigned)
// when the last line is not a signature line.
bool splitSignedPackage(std::string_view file, std::string_view& signedPart, PackageSignature& signature);
// "1447-11 1447-12": years and months, one space between; false for any
// other text.
bool parseCorrectionList(std::string_view text, std::vector<HijriMonthRef>& months);
// Reads the fields of a signed part; false when it is not laid out as above.
bool parsePackageSignedPart(std::string_view signedPart, DataPackage& package);
