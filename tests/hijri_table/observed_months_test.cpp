// Every observed month start of the project's record converts both ways with the
// shipped calendar/calendar.ini, read by the project's profile-file reader.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "reader/data_file_reader.h"
#include "calendar/day_numbers.h"
#include "calendar/hijri_calendar.h"
#include "reader/hijri_months_file.h"
#include "reader/profile_file.h"

namespace {

struct Start {
  int32_t year, month;
  JulianDay jd;
  int32_t line;
};

std::string recordPath() { return std::string(VELMORA_SOURCE_DIR) + "/data/iran-hijri-month-starts.txt"; }

// The record read on its own here ("HY/HM YYYY-MM-DD # ...", "*" in front of
// corrected months), so that this test does not lean on the tool's parser.
std::vector<Start> readStarts(const std::string& path) {
  std::vector<Start> out;
  std::ifstream in(path);
  std::string line;
  int32_t n = 0;
  while (std::getline(in, line)) {
    ++n;
    const char* p = line.c_str();
    if (*p == '*') ++p;
    int hy = 0, hm = 0, gy = 0, gm = 0, gd = 0;
    if (std::sscanf(p, "%d/%d %d-%d-%d", &hy, &hm, &gy, &gm, &gd) == 5) {
      out.push_back({hy, hm, gregorianToJd(gy, gm, gd), n});
    } else if (line.find_first_not_of(" \t\r") != std::string::npos) {
      ADD_FAILURE() << "unreadable line " << n << ": " << line;
    }
  }
  return out;
}

// The Hijri months of the shipped calendar.ini, read from its folder.
HijriMonths shippedHijriMonths(const std::u16string& folder) {
  ProfileFileReader reader(folder);
  return loadHijriMonths(reader);
}

TEST(ObservedMonths, EveryObservedStartConvertsBothWaysWithTheShippedFile) {
  ASSERT_TRUE(std::filesystem::exists(recordPath())) << recordPath();
  const std::vector<Start> starts = readStarts(recordPath());
  // One start a month, with no gap, from 1 Muharram 1265.
  ASSERT_FALSE(starts.empty());
  EXPECT_EQ(starts.front().year, 1265);
  EXPECT_EQ(starts.front().month, 1);
  const Start& lastStart = starts.back();
  EXPECT_EQ(starts.size(), static_cast<size_t>((lastStart.year - 1265) * 12 + lastStart.month));

  const std::string folder = std::string(VELMORA_SOURCE_DIR) + "/calendar/";
  ASSERT_TRUE(std::filesystem::exists(folder + "calendar.ini"));
  const HijriMonths shipped = shippedHijriMonths(decodeProfileText(folder));
  EXPECT_EQ(shipped.limits.minJulianday, 1948440);
  EXPECT_EQ(shipped.limits.minYear, 1);
  EXPECT_EQ(shipped.limits.maxYear, 1500);
  EXPECT_EQ(shipped.limits.endHijri, shipped.limits.maxJulianday);

  int32_t failures = 0;
  for (const Start& s : starts) {
    const JulianDay jd = hijriToJd(shipped, s.year, s.month, 1);
    const CalendarDate h = jdToHijri(shipped, s.jd);
    const bool ok = jd == s.jd && h == CalendarDate{s.year, s.month, 1};
    if (!ok && ++failures <= 20) {
      ADD_FAILURE() << "line " << s.line << ": " << s.year << "/" << s.month << " observed on JD " << s.jd
                    << "; hijriToJd gives " << jd << ", jdToHijri gives " << h.year << "/" << h.month << "/"
                    << h.day;
    }
  }
  EXPECT_EQ(failures, 0);

  // The first and last days of the range.
  EXPECT_EQ(jdToHijri(shipped, 1948440), (CalendarDate{1, 1, 1}));
  const CalendarDate last = jdToHijri(shipped, shipped.limits.maxJulianday);
  EXPECT_EQ(last.year, 1500);
  EXPECT_EQ(last.month, 12);
  EXPECT_EQ(last.day, hijriMonthTable(shipped, 1500)[12]);
  EXPECT_EQ(hijriToJd(shipped, 1500, 12, last.day), shipped.limits.maxJulianday);
}

}  // namespace
