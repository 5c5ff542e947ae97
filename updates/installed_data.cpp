/*
 * Writes and reads the two small CRLF texts that record the installed package and the user's
 * choice of data, and holds the date and folder decisions that go with them. Each reader accepts
 * only the exact layout its writer produces, with keys in fixed order and nothing after the last
 * line. Anything else gives no package information or the default choice.
 */
#include "updates/installed_data.h"

#include "calendar/day_numbers.h"
#include "text/decimal_number.h"

std::string packageInfoText(const InstalledDataInfo& info) {
  return "[package]\r\nversion=" + std::to_string(info.version) + "\r\ndate=" + info.date + "\r\n";
}

std::optional<InstalledDataInfo> parsePackageInfo(std::string_view text) {
  constexpr std::string_view Head = "[package]\r\nversion=";
  constexpr std::string_view DateKey = "\r\ndate=";
  if (text.substr(0, Head.size()) != Head) return std::nullopt;
  text.remove_prefix(Head.size());
  InstalledDataInfo info;
  const auto [end, ec] = readDecimal(text.data(), text.data() + text.size(), info.version);
  // readDecimal accepts a minus sign, so zero and negative versions are refused here.
  if (ec != std::errc() || info.version <= 0) return std::nullopt;
  text.remove_prefix(static_cast<size_t>(end - text.data()));
  if (text.substr(0, DateKey.size()) != DateKey) return std::nullopt;
  text.remove_prefix(DateKey.size());
  const size_t lineEnd = text.find("\r\n");
  // The first line end must also be the end of the text. The date is taken as written; its form is
  // not checked here.
  if (lineEnd == std::string_view::npos || lineEnd + 2 != text.size()) return std::nullopt;
  info.date = std::string(text.substr(0, lineEnd));
  return info;
}

std::string dataChoiceText(const DataChoice& choice) {
  return "[choice]\r\nuseShipped=" + std::string(choice.useShipped ? "1" : "0") +
         "\r\nchangedAt=" + std::to_string(choice.changedAt) + "\r\n";
}

DataChoice parseDataChoice(std::string_view text) {
  constexpr std::string_view Head = "[choice]\r\nuseShipped=";
  constexpr std::string_view ChangedKey = "\r\nchangedAt=";
  constexpr size_t FlagLength = 1;
  // The length test guarantees that text[0] below exists.
  if (text.substr(0, Head.size()) != Head || text.size() < Head.size() + FlagLength) return {};
  text.remove_prefix(Head.size());
  const char flag = text[0];
  if (flag != '0' && flag != '1') return {};
  text.remove_prefix(FlagLength);
  if (text.substr(0, ChangedKey.size()) != ChangedKey) return {};
  text.remove_prefix(ChangedKey.size());
  DataChoice choice;
  const auto [end, ec] = readDecimal(text.data(), text.data() + text.size(), choice.changedAt);
  // What follows the number must be exactly one line end, so extra text turns the whole choice
  // into the default.
  const std::string_view rest(end, static_cast<size_t>(text.data() + text.size() - end));
  if (ec != std::errc() || choice.changedAt < 0 || rest != "\r\n") return {};
  choice.useShipped = flag == '1';
  return choice;
}

int64_t packageDateSeconds(std::string_view date) {
  constexpr int64_t SecondsPerDay = 86400;
  constexpr JulianDay UnixEpochJulianDay = 2440588;  // 1 January 1970
  int y = 0, m = 0, d = 0;
  if (date.size() != 10 || date[4] != '-' || date[7] != '-' ||
      readDecimal(date.data(), date.data() + 4, y).ec != std::errc() ||
      readDecimal(date.data() + 5, date.data() + 7, m).ec != std::errc() ||
      readDecimal(date.data() + 8, date.data() + 10, d).ec != std::errc()) {
    return 0;
  }
  // Whole days since 1970 times 86400: 2 January 1970 is day 2440589, one past the epoch, and
  // gives 86400. The failure value 0 is also what 1 January 1970 gives.
  return (int64_t{gregorianToJd(y, m, d)} - UnixEpochJulianDay) * SecondsPerDay;
}

InstalledChoice chooseInstalledFolder(bool currentWhole, bool previousWhole) {
  if (currentWhole) return InstalledChoice::Current;
  return previousWhole ? InstalledChoice::Previous : InstalledChoice::None;
}
