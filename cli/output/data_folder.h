// A data folder named on a tool's command line (--data-dir), and the Hijri
// table every tool needs from its calendar.ini.
#pragma once
#include <string>
#include <vector>

struct HijriLimits;

// Why the folder cannot serve, empty when it can: it must exist and hold
// calendar.ini, since without it the Hijri dates would silently fall back to
// the arithmetic calendar.
std::string dataFolderProblem(const std::string& dir);

// Why the limits read from calendar.ini describe no Hijri table (an empty
// file, or one without its section [value]), empty when they do: without
// them every Hijri date would silently be the arithmetic calendar's.
std::string hijriTableProblem(const HijriLimits& limits);

// Every file a tool may read from its data folder (dataDir, with or without
// its separator) and from the user's folder (userDir, empty without
// --user-dir): no output may be written over one of them.
std::vector<std::string> dataInputFiles(const std::string& dataDir, const std::string& userDir);
