/*
 * Decides whether the bytes of a data package may be used, and words the refusal. The checks stop
 * at the first problem, going from size to signature, layout, table and version, so the signed
 * part is not parsed before one of the given keys has verified it. The result carries the parsed
 * package and the table's verdict beside the problem, and the message functions work from it
 * afterwards.
 */
#include "updates/package_check.h"

#include <algorithm>

namespace {
// The table must at least say where it starts and ends, so that a signed
// but empty or foreign calendar.ini never replaces the shipped one.
bool looksLikeCalendarTable(std::string_view calendarIni) {
  // A plain search for three pieces of text, exact in case and with no space before the equals
  // sign. Whether the values can be used is left to checkPackageCalendar().
  return calendarIni.find("[value]") != std::string_view::npos &&
         calendarIni.find("minJulianday=") != std::string_view::npos &&
         calendarIni.find("maxJulianday=") != std::string_view::npos;
}
}  // namespace

PackageCheck checkDataPackage(std::string_view file, int64_t versionInUse,
                              std::span<const PackagePublicKey> trustedKeys,
                              std::string_view shippedCalendarIni) {
  PackageCheck check;
  // Comes first so that an oversized file is neither split nor hashed. A file of exactly
  // MaxDataPackageBytes passes.
  if (file.size() > MaxDataPackageBytes) {
    check.problem = PackageProblem::TooLarge;
    return check;
  }
  std::string_view signedPart;
  PackageSignature signature{};
  if (!splitSignedPackage(file, signedPart, signature)) {
    check.problem = PackageProblem::Unsigned;
    return check;
  }
  // One matching key is enough, so several keys can be trusted side by side. With no keys at all
  // any_of gives false and the package ends as BadSignature.
  const bool trusted = std::any_of(trustedKeys.begin(), trustedKeys.end(), [&](const auto& key) {
    return packageSignatureValid(signedPart, signature, key);
  });
  if (!trusted) {
    check.problem = PackageProblem::BadSignature;
    return check;
  }
  // The order of the two operands matters: the parse fills calendarIni, which the second test then
  // reads.
  if (!parsePackageSignedPart(signedPart, check.package) ||
      !looksLikeCalendarTable(check.package.calendarIni)) {
    check.problem = PackageProblem::Garbled;
    return check;
  }
  check.calendar =
      checkPackageCalendar(check.package.calendarIni, shippedCalendarIni, check.package.corrections);
  if (check.calendar.problem != CalendarTableProblem::None) {
    check.problem = PackageProblem::BadCalendar;
    return check;
  }
  // Comes last, so NotNewer means that the other checks have passed. An equal version is refused
  // too: with 7 in use, 7 fails and 8 passes.
  if (check.package.version <= versionInUse) check.problem = PackageProblem::NotNewer;
  return check;
}

std::u16string packageProblemMessage(PackageProblem problem, int64_t versionInUse) {
  std::u16string m;
  switch (problem) {
    case PackageProblem::None: return {};
    case PackageProblem::TooLarge:
      m = u"The file is far larger than any calendar data package, so it was not read.";
      break;
    case PackageProblem::Unsigned:
      m = u"The file is not a signed calendar data package (or it was cut short).";
      break;
    case PackageProblem::BadSignature:
      m = u"The package's signature does not match Velmora's key: it was changed or did not "
          u"come from Velmora's maintainers.";
      break;
    case PackageProblem::Garbled:
      m = u"The package is signed but its contents are not laid out as calendar data.";
      break;
    case PackageProblem::BadCalendar:
      m = u"The package is signed but its Hijri table is not sound calendar data.";
      break;
    case PackageProblem::NotNewer: {
      // to_string gives ASCII digits, so widening them one by one yields valid UTF-16.
      const std::string v = std::to_string(versionInUse);
      m = u"The package is not newer than the calendar data in use (version " +
          std::u16string(v.begin(), v.end()) + u").";
      break;
    }
  }
  return m + u" Nothing was changed.";
}

std::u16string packageCheckMessage(const PackageCheck& check, int64_t versionInUse) {
  // BadCalendar is the one problem with details of its own, kept in check.calendar; the others,
  // None with its empty text included, go to the general function.
  if (check.problem != PackageProblem::BadCalendar) {
    return packageProblemMessage(check.problem, versionInUse);
  }
  return u"The package is signed but it was not installed: " + calendarTableProblemText(check.calendar) +
         u" Nothing was changed.";
}
