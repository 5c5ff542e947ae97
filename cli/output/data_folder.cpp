#include "cli/output/data_folder.h"

#include <filesystem>

#include "reader/profile_file.h"

std::string dataFolderProblem(const std::string& dir) {
  std::error_code ec;
  const std::filesystem::path folder(fromUtf8(dir));
  if (!std::filesystem::is_directory(folder, ec)) return "data folder " + dir + " does not exist";
  if (!std::filesystem::exists(folder / "calendar.ini", ec)) return "no calendar.ini in the data folder " + dir;
  return {};
}
