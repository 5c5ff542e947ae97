/*
 * Turns a data package into its file text and back. Writing builds the signed part and appends the
 * signature in hex; reading cuts the signature off the tail first and parses the signed part in a
 * second step. The signature is only carried here, not verified, so the caller must do that
 * between the two reading steps. The parser moves a view forward through the fields in the order
 * the writer puts them, so a change to one side needs the same change to the other.
 */
#include "updates/data_package.h"

#include <algorithm>
#include <climits>

#include "text/decimal_number.h"

namespace {

constexpr std::string_view FirstLine = "VELMORA-DATA 1\n";
constexpr std::string_view SignatureKey = "SIGNATURE=";
constexpr size_t SignatureHexDigits = 128;
// The 1 is the closing line feed, so the line has one fixed length: 10 + 128 + 1 = 139 bytes.
constexpr size_t SignatureLineBytes = SignatureKey.size() + SignatureHexDigits + 1;
constexpr size_t DateLength = 10;  // YYYY-MM-DD

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;  // upper case is not the written form
}

// The next line's value after "key=", or false.
bool takeField(std::string_view& rest, std::string_view key, std::string_view& value) {
  const size_t end = rest.find('\n');
  if (end == std::string_view::npos) return false;
  const std::string_view line = rest.substr(0, end);
  // The length test comes first because line[key.size()] must exist. An empty value after '='
  // passes here and is left to the field's own check.
  if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != '=') {
    return false;
  }
  value = line.substr(key.size() + 1);
  rest.remove_prefix(end + 1);
  return true;
}

// Takes plain digits with no sign and no leading zero, so "0" itself is refused. At most 18 digits
// stay below the int64_t maximum, which is why the result of readDecimal needs no check.
bool parseDecimal(std::string_view text, int64_t& value) {
  if (text.empty() || text[0] == '0' || text.size() > 18) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  readDecimal(text.data(), text.data() + text.size(), value);
  return true;
}

bool isDate(std::string_view text) {
  if (text.size() != DateLength || text[4] != '-' || text[7] != '-') return false;
  for (size_t i = 0; i < DateLength; ++i) {
    if (i != 4 && i != 7 && (text[i] < '0' || text[i] > '9')) return false;
  }
  return true;
}

std::string correctionsText(const std::vector<HijriMonthRef>& refs) {
  std::string out;
  for (const HijriMonthRef& r : refs) {
    if (!out.empty()) out += ' ';
    out += std::to_string(r.year) + "-" + std::to_string(r.month);
  }
  return out;
}

// An optional field: taken when the next line is that key's.
bool takeOptionalField(std::string_view& rest, std::string_view key, std::string_view& value) {
  // Looks ahead without consuming: when another key stands here, rest is unchanged and the next
  // takeField reads that same line.
  if (rest.size() <= key.size() || rest.substr(0, key.size()) != key || rest[key.size()] != '=') {
    return false;
  }
  return takeField(rest, key, value);
}

}  // namespace

// Strict about spacing: a leading, doubled or trailing space yields an empty item, which has no
// dash and fails. "1447-11" gives year 1447 and month 11; "1447-01" and month 0 fail in
// parseDecimal. The caller's list is replaced only when the whole text is good.
bool parseCorrectionList(std::string_view text, std::vector<HijriMonthRef>& out) {
  constexpr int64_t MonthsInYear = 12;
  std::vector<HijriMonthRef> refs;
  for (;;) {
    const size_t space = text.find(' ');
    const std::string_view item = text.substr(0, space);
    const size_t dash = item.find('-');
    int64_t year = 0, month = 0;
    if (dash == std::string_view::npos || !parseDecimal(item.substr(0, dash), year) ||
        !parseDecimal(item.substr(dash + 1), month) || month > MonthsInYear || year > INT32_MAX) {
      return false;
    }
    refs.push_back({static_cast<int32_t>(year), static_cast<int32_t>(month)});
    if (space == std::string_view::npos) break;
    text.remove_prefix(space + 1);
  }
  out = std::move(refs);
  return true;
}

// These exact bytes are what gets signed, so any change in order or spacing changes what a
// signature must cover. An optional line is left out when its data is empty.
std::string packageSignedPart(const DataPackage& p) {
  std::string out(FirstLine);
  out += "version=" + std::to_string(p.version) + "\n";
  out += "date=" + p.date + "\n";
  if (!p.corrections.empty()) out += "corrections=" + correctionsText(p.corrections) + "\n";
  out += "calendar.ini=" + std::to_string(p.calendarIni.size()) + "\n";
  out += "events.ini=" + std::to_string(p.eventsIni.size()) + "\n";
  if (!p.officialOccasions.empty()) {
    out += "official-occasions.txt=" + std::to_string(p.officialOccasions.size()) + "\n";
  }
  out += "\n";
  out += p.calendarIni;
  out += p.eventsIni;
  out += p.officialOccasions;
  return out;
}

std::string packageFileText(const DataPackage& package, const PackageSignature& signature) {
  static const char digits[] = "0123456789abcdef";
  std::string out = packageSignedPart(package);
  out += SignatureKey;
  for (uint8_t b : signature) {
    out.push_back(digits[b >> 4]);
    out.push_back(digits[b & 15]);
  }
  out.push_back('\n');
  return out;
}

// Finds the signature by its fixed length from the end, so the same word inside the data files
// cannot be mistaken for it. On success signedPart is a view into file, which must outlive it; on
// failure signature may already be partly overwritten.
bool splitSignedPackage(std::string_view file, std::string_view& signedPart, PackageSignature& signature) {
  if (file.size() < SignatureLineBytes) return false;
  const std::string_view line = file.substr(file.size() - SignatureLineBytes);
  if (line.substr(0, SignatureKey.size()) != SignatureKey || line.back() != '\n') return false;
  const std::string_view hex = line.substr(SignatureKey.size(), SignatureHexDigits);
  for (size_t i = 0; i < signature.size(); ++i) {
    const int high = hexValue(hex[2 * i]);
    const int low = hexValue(hex[2 * i + 1]);
    if (high < 0 || low < 0) return false;
    // The first digit is the high half: "a3" gives 10 * 16 + 3 = 163.
    signature[i] = static_cast<uint8_t>(high << 4 | low);
  }
  signedPart = file.substr(0, file.size() - SignatureLineBytes);
  return true;
}

bool parsePackageSignedPart(std::string_view rest, DataPackage& package) {
  if (rest.substr(0, FirstLine.size()) != FirstLine) return false;
  rest.remove_prefix(FirstLine.size());
  std::string_view version, date, corrections, calendarSize, eventsSize, officialSize;
  if (!takeField(rest, "version", version) || !takeField(rest, "date", date)) return false;
  const bool hasCorrections = takeOptionalField(rest, "corrections", corrections);
  if (!takeField(rest, "calendar.ini", calendarSize) || !takeField(rest, "events.ini", eventsSize)) {
    return false;
  }
  const bool hasOfficial = takeOptionalField(rest, "official-occasions.txt", officialSize);
  if (rest.substr(0, 1) != "\n") return false;
  rest.remove_prefix(1);
  int64_t calendarBytes = 0, eventsBytes = 0, officialBytes = 0;
  DataPackage p;
  // The three sizes must account for every remaining byte: 25450 + 4315 + 9120 needs exactly
  // 38885. Each is below 10^18, so the unsigned sum cannot wrap, and the cuts below stay inside
  // rest.
  if (!parseDecimal(version, p.version) || !isDate(date) ||
      (hasCorrections && !parseCorrectionList(corrections, p.corrections)) ||
      !parseDecimal(calendarSize, calendarBytes) || !parseDecimal(eventsSize, eventsBytes) ||
      (hasOfficial && !parseDecimal(officialSize, officialBytes)) ||
      static_cast<uint64_t>(calendarBytes) + static_cast<uint64_t>(eventsBytes) +
              static_cast<uint64_t>(officialBytes) !=
          rest.size()) {
    return false;
  }
  p.date = std::string(date);
  p.calendarIni = std::string(rest.substr(0, static_cast<size_t>(calendarBytes)));
  rest.remove_prefix(static_cast<size_t>(calendarBytes));
  p.eventsIni = std::string(rest.substr(0, static_cast<size_t>(eventsBytes)));
  // Whatever is left is the official calendar, its length already proved by the sum; without that
  // field it is empty.
  p.officialOccasions = std::string(rest.substr(static_cast<size_t>(eventsBytes)));
  package = std::move(p);
  return true;
}
