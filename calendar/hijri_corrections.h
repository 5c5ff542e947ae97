// The user's corrections of Hijri month starts (hijri-months.ini in
// %APPDATA%\Velmora): the first day of a month of the table set a day
// earlier or later, or to a given day, when the authority announces it.
//
// A correction moves one boundary between two months: the month before
// absorbs the change (it ends a day earlier or later) and the corrected
// month ends where it did, so every other month keeps its days. Both must
// stay 29 or 30 days long, and their years 353 to 355; otherwise the whole
// set is refused with the reason.
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/calendar_date.h"
#include "calendar/hijri_set_month.h"

struct HijriMonthCorrection {
  int32_t year;
  int32_t month;  // 1 to 12
  JulianDay firstDay;
  int64_t setAt;  // when the user set it, seconds since 1970 (UTC)
};

// When a correction was taken away: the month's days moved back then, so an
// export's SEQUENCE of them must not fall back to the table's.
struct HijriCorrectionRemoval {
  int32_t year;
  int32_t month;
  int64_t removedAt;  // seconds since 1970 (UTC)
  friend bool operator==(const HijriCorrectionRemoval&, const HijriCorrectionRemoval&) = default;
};

// The file: section [months], one key "YEAR-MONTH" per month, the value
// "FIRSTDAY,SETAT" (a Julian day, seconds since 1970); section [removed],
// "YEAR-MONTH=REMOVEDAT" for corrections taken away. Lines that say
// anything else are skipped; of two keys for one month the later one wins.
std::vector<HijriMonthCorrection> parseHijriCorrections(std::string_view text);
std::vector<HijriCorrectionRemoval> parseHijriRemovals(std::string_view text);
std::string hijriCorrectionsText(std::span<const HijriMonthCorrection> corrections,
                                 std::span<const HijriCorrectionRemoval> removals = {});
// The removals after the set changed from before to after at time now: a
// month that had a correction and has none gets a removal of now; the
// earlier removals are kept (a month corrected again is placed by its newer
// correction anyway).
std::vector<HijriCorrectionRemoval> removalsAfterChange(std::span<const HijriMonthCorrection> before,
                                                        std::span<const HijriMonthCorrection> after,
                                                        std::span<const HijriCorrectionRemoval> earlier,
                                                        int64_t now);
// The set with the month's correction added or replaced, or removed.
std::vector<HijriMonthCorrection> withCorrection(std::span<const HijriMonthCorrection> corrections,
                                                 const HijriMonthCorrection& added);
std::vector<HijriMonthCorrection> withoutCorrection(std::span<const HijriMonthCorrection> corrections,
                                                    int32_t year, int32_t month);

struct HijriMonthLength {
  int32_t year;
  int32_t month;
  int32_t length;
  friend bool operator==(const HijriMonthLength&, const HijriMonthLength&) = default;
};
struct HijriYearLength {
  int32_t year;
  int32_t length;
  friend bool operator==(const HijriYearLength&, const HijriYearLength&) = default;
};

struct CorrectedHijriTable {
  bool ok = true;
  std::u16string problem;                // when not ok: which month or year would break the rule
  std::vector<HijriMonthLength> months;  // every month whose length changes
  std::vector<HijriYearLength> years;    // every year whose length changes
  std::vector<HijriSetMonth> setMonths;
};

// The table's first day of month 1 to 12 of a year.
using HijriMonthStartOf = std::function<JulianDay(int32_t year, int32_t month)>;
CorrectedHijriTable applyHijriCorrections(std::span<const HijriMonthCorrection> corrections,
                                          const HijriMonthStartOf& tableStart);
