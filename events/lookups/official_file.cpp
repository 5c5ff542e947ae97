#include "events/lookups/official_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace {
// As for calendar.ini and events.ini.
constexpr std::uintmax_t MaxOfficialFileBytes = std::uintmax_t{256} << 20;
}  // namespace

std::optional<OfficialCalendar> loadOfficialCalendar(const std::u16string& path) {
  const std::filesystem::path file(path);
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec || size > MaxOfficialFileBytes) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return readOfficialCalendar(bytes);
}
