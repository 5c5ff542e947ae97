// A data folder named on a tool's command line (--data-dir).
#pragma once
#include <string>

// Why the folder cannot serve, empty when it can: it must exist and hold
// calendar.ini, since without it the Hijri dates would silently fall back to
// the arithmetic calendar.
std::string dataFolderProblem(const std::string& dir);
