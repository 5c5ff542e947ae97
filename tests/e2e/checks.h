// A tiny assertion framework: every check prints one line, the run ends with
// "N passed, N failed".
#pragma once
#include <string>
#include <string_view>

#include "occasions/calendar_data.h"

void check(bool condition, std::string_view name, const std::string& detail = {});
template <typename T>
void checkEqual(const T& actual, const T& expected, std::string_view name);
int failedChecks();
void printSummary();
// UTF-8 for the log.
std::string utf8(std::u16string_view text);
std::string utf8(std::wstring_view text);
std::string describe(int value);
std::string describe(const std::u16string& value);
std::string describe(const std::wstring& value);

template <typename T>
void checkEqual(const T& actual, const T& expected, std::string_view name) {
  check(actual == expected, name, "got " + describe(actual) + ", expected " + describe(expected));
}

// The same data value as the program's, from the same folder.
const CalendarData& programData();
inline const HijriMonths& programHijri() { return programData().hijri; }
