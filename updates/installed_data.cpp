#include "updates/installed_data.h"

#include <charconv>

std::string packageInfoText(const InstalledDataInfo& info) {
  return "[package]\r\nversion=" + std::to_string(info.version) + "\r\ndate=" + info.date + "\r\n";
}

std::optional<InstalledDataInfo> parsePackageInfo(std::string_view text) {
  constexpr std::string_view Head = "[package]\r\nversion=";
  constexpr std::string_view DateKey = "\r\ndate=";
  if (text.substr(0, Head.size()) != Head) return std::nullopt;
  text.remove_prefix(Head.size());
  InstalledDataInfo info;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), info.version);
  if (ec != std::errc() || info.version <= 0) return std::nullopt;
  text.remove_prefix(static_cast<size_t>(end - text.data()));
  if (text.substr(0, DateKey.size()) != DateKey) return std::nullopt;
  text.remove_prefix(DateKey.size());
  const size_t lineEnd = text.find("\r\n");
  if (lineEnd == std::string_view::npos || lineEnd + 2 != text.size()) return std::nullopt;
  info.date = std::string(text.substr(0, lineEnd));
  return info;
}

InstalledChoice chooseInstalledFolder(bool currentWhole, bool previousWhole) {
  if (currentWhole) return InstalledChoice::Current;
  return previousWhole ? InstalledChoice::Previous : InstalledChoice::None;
}
