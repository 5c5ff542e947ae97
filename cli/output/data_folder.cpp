/*
 * Two checks that return a message for the user, or an empty string when nothing is wrong, and
 * leave the reporting to the caller.
 */
#include "cli/output/data_folder.h"

#include "calendar/hijri_calendar.h"
#include "cli/output/file_system.h"

std::string dataFolderProblem(const std::string& dir) {
  if (!isDirectory(dir)) return "data folder " + dir + " does not exist";
  const std::string file = dir + "/calendar.ini";
  // A directory named calendar.ini passes, so it is not reported as absent.
  if (!isRegularFile(file) && !isDirectory(file)) return "no calendar.ini in the data folder " + dir;
  return {};
}

std::string hijriTableProblem(const HijriLimits& limits) {
  if (limits.minJulianday > 0 && limits.maxJulianday > limits.minJulianday && limits.minYear > 0) return {};
  return "calendar.ini holds no Hijri month table (its section [value] needs minJulianday, "
         "maxJulianday and minYear)";
}
