// An events.ini grown to many occasions, each a line of Persian text filed
// under a day of one of the Persian or Hijri sections ("1=...", "2=..." and
// so on through each section in turn; most of them days past 31, kept
// beside the tables): the file the memory benchmarks read.
#pragma once
#include <string>

inline constexpr int MillionOccasions = 1'000'000;
std::string grownEvents(int count);
