/*
 * Checks a data folder and the Hijri limits read from it, and lists the files an output must not
 * replace. Both checks return a printable message, or an empty string for success. The list is
 * built from names alone, so some of its files may not exist.
 */
#include "cli/output/data_folder.h"

#include "calendar/hijri_calendar.h"
#include "files/file_system.h"

std::string dataFolderProblem(const std::string& dir) {
  if (!isDirectory(dir)) return "data folder " + dir + " does not exist";
  const std::string file = dir + "/calendar.ini";
  if (!isRegularFile(file) && !isDirectory(file)) return "no calendar.ini in the data folder " + dir;
  return {};
}

std::string hijriTableProblem(const HijriLimits& limits) {
  // Equal first and last days count as no table, just as zeros do.
  if (limits.minJulianday > 0 && limits.maxJulianday > limits.minJulianday && limits.minYear > 0) return {};
  return "calendar.ini holds no Hijri month table (its section [value] needs minJulianday, "
         "maxJulianday and minYear)";
}

namespace {
// Both "data" and "data/" give "data/events.ini"; an empty folder gives the bare name, without a
// leading slash that would mean the root.
std::string inFolder(const std::string& dir, const char* name) {
  if (dir.empty() || dir.back() == '/' || dir.back() == '\\') return dir + name;
  return dir + "/" + name;
}
}  // namespace

std::vector<std::string> dataInputFiles(const std::string& dataDir, const std::string& userDir) {
  constexpr const char* DataFiles[] = {"calendar.ini", "events.ini", "official-occasions.txt"};
  std::vector<std::string> files;
  for (const char* name : DataFiles) files.push_back(inFolder(dataDir, name));
  if (userDir.empty()) return files;
  files.push_back(inFolder(userDir, "events.ini"));
  files.push_back(inFolder(userDir, "hijri-months.ini"));
  for (const char* installed : {"data", "data.previous"}) {
    for (const char* name : DataFiles) files.push_back(inFolder(inFolder(userDir, installed), name));
  }
  return files;
}
