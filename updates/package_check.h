// The whole check of a data package before it is installed: size cap,
// signature by one of the trusted keys, layout, its Hijri table as calendar
// data against the shipped one, newer than the data in use.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "updates/data_package.h"
#include "updates/package_signature.h"

struct PackageCheck {
  PackageProblem problem = PackageProblem::None;
  DataPackage package;          // filled when problem is None
  CalendarTableCheck calendar;  // what is wrong with its table when problem is BadCalendar
};

// shippedCalendarIni: the bytes of the calendar.ini shipped beside the program.
PackageCheck checkDataPackage(std::string_view file, int64_t versionInUse,
                              std::span<const PackagePublicKey> trustedKeys,
                              std::string_view shippedCalendarIni);

// What the user is told (in the program's message language, like its other
// messages), ending in the assurance that nothing was changed.
std::u16string packageProblemMessage(PackageProblem problem, int64_t versionInUse);
// The same with what is wrong with a refused table.
std::u16string packageCheckMessage(const PackageCheck& check, int64_t versionInUse);
