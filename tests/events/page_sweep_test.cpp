// Draws every month of the navigable range in each mode, with the shipped
// data files and without any, and checks every cell: the primary day under
// its weekday and each secondary day equal to the direct conversion of the
// cell's day.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "calendar/day_numbers.h"
#include "calendar/hijri_calendar.h"
#include "calendar/numerals_and_names.h"
#include "calendar/persian_calendar.h"
#include "reader/profile_file.h"
#include "page/digit_text.h"
#include "events/full_month_page.h"
#include "page/month_page.h"
#include "page/page_geometry.h"
#include "tests/page/page_test_support.h"
#include "occasions/calendar_data_loader.h"

namespace {

// The shipped files: calendar/calendar.ini and occasions/events.ini.
class ShippedDataFiles final : public DataFileReader {
 public:
  ShippedDataFiles()
      : calendar_(fromUtf8(VELMORA_SOURCE_DIR "/calendar/")),
        events_(fromUtf8(VELMORA_SOURCE_DIR "/events/")) {}
  int32_t readInteger(DataFile file, std::u16string_view section, std::u16string_view key,
                      int32_t fallback) override {
    return of(file).readInteger(file, section, key, fallback);
  }
  std::u16string readString(DataFile file, std::u16string_view section, std::u16string_view key) override {
    return of(file).readString(file, section, key);
  }
  std::vector<std::u16string> sectionNames(DataFile file) override {
    // Personal is reported as having no sections here and no keys below, so code that finds
    // entries by listing them gets none from it.
    return file == DataFile::Personal ? std::vector<std::u16string>{} : of(file).sectionNames(file);
  }
  std::vector<std::u16string> keyNames(DataFile file, std::u16string_view section) override {
    return file == DataFile::Personal ? std::vector<std::u16string>{} : of(file).keyNames(file, section);
  }

 private:
  // Only Calendar goes to calendar_; whatever else is asked for goes to events_. That is why the
  // two listing methods turn Personal away before they call this.
  ProfileFileReader& of(DataFile file) { return file == DataFile::Calendar ? calendar_ : events_; }
  ProfileFileReader calendar_;
  ProfileFileReader events_;
};

enum class Calendar { Gregorian, Persian, Hijri };

// One secondary calendar of a page. checkPage adds shift to both x and y, so -1 moves a number one
// unit left and one unit up.
struct Member {
  Calendar calendar;
  Digits digits;
  int32_t shift;  // number position offset of the Gregorian members
};

// The two roles are the calendars other than the mode's own, and Hijri takes role 1 wherever it is
// secondary. A mode that is neither Jalali nor Miladi counts as Hijri.
Member memberOf(CalendarMode mode, int32_t role) {
  if (mode == ModeJalali) {
    return role == 0 ? Member{Calendar::Gregorian, Digits::Ascii, -1}
                     : Member{Calendar::Hijri, Digits::Arabic, 0};
  }
  if (mode == ModeMiladi) {
    return role == 0 ? Member{Calendar::Persian, Digits::Persian, 0}
                     : Member{Calendar::Hijri, Digits::Arabic, 0};
  }
  return role == 0 ? Member{Calendar::Gregorian, Digits::Ascii, -1}
                   : Member{Calendar::Persian, Digits::Persian, 0};
}

// Converts the day number afresh for each cell instead of counting on from the cell before, so a
// secondary month that ends in the middle of the page needs no special case.
int32_t dayIn(const HijriMonths& hijri, Calendar c, JulianDay jd) {
  if (c == Calendar::Gregorian) return jdToGregorian(jd).day;
  if (c == Calendar::Persian) return jdToJalali(jd).day;
  return jdToHijri(hijri, jd).day;
}

// In C++ the remainder of a negative number is negative, hence the second step: -1 gives -1, then
// 6, then 6.
int32_t floorMod7(int32_t v) { return ((v % 7) + 7) % 7; }

// dayZero is the day before the first of the month, so dayZero + d is the Julian day of day d
// without a correction by one.
struct ShownMonth {
  JulianDay dayZero;
  int32_t length;
};

// Finds the month of the mode's own calendar that contains jd; asking the conversions for day 0
// yields dayZero. A Hijri length is looked up in its year's table by month number, so it follows
// the loaded data.
ShownMonth shownMonth(const HijriMonths& hijri, CalendarMode mode, JulianDay jd) {
  if (mode == ModeJalali) {
    const CalendarDate p = jdToJalali(jd);
    return {jalaliToJd(p.year, p.month, 0), jalaliMonthDays(p.year, p.month)};
  }
  if (mode == ModeHijri) {
    const CalendarDate h = jdToHijri(hijri, jd);
    return {hijriToJd(hijri, h.year, h.month, 0), hijriMonthTable(hijri, h.year)[h.month]};
  }
  const CalendarDate g = jdToGregorian(jd);
  return {gregorianToJd(g.year, g.month, 0), gregorianMonthDays(g.year, g.month)};
}

// The surfaces of one page as index ranges into the recorded ops.
struct SurfaceRange {
  size_t begin, end;
};

// A range starts after its Surface op and runs to the next one or to the end. With Surface ops at
// 0 and 5 among 9 ops the ranges are 1 to 5 and 6 to 9, the end excluded.
std::vector<SurfaceRange> surfacesOf(const std::vector<RecordedOp>& ops) {
  std::vector<SurfaceRange> out;
  for (size_t i = 0; i < ops.size(); ++i) {
    if (ops[i].kind == RecordedOp::Surface) {
      if (!out.empty()) out.back().end = i;
      out.push_back({i + 1, ops.size()});
    }
  }
  return out;
}

// Every text at (x, y) in the range equals expected, and there is one.
bool cellShows(const std::vector<RecordedOp>& ops, SurfaceRange r, int32_t x, int32_t y,
               std::u16string_view expected) {
  bool seen = false;
  for (size_t i = r.begin; i < r.end; ++i) {
    const RecordedOp& op = ops[i];
    if (op.kind != RecordedOp::Text || op.a != x || op.b != y) continue;
    // One differing text at this origin fails the cell even if the right one is there too, so a
    // number drawn over another is caught. The same number drawn twice passes.
    if (op.text != expected) return false;
    seen = true;
  }
  return seen;
}

struct SweepResult {
  int32_t pages = 0;
  int32_t failures = 0;
  std::string firstFailure;
};

// Counts each call but keeps only the first message, so an error repeated on thousands of pages
// stays readable. checkPage returns after calling this, so a page adds at most one failure.
void fail(SweepResult& result, const std::string& what) {
  if (result.failures++ == 0) result.firstFailure = what;
}

// Every text of the grid and the secondary calendars (inside the panel's
// top) lies inside the panel, and every holiday row below the panel and
// above the link; the recording surface's texts are RecordingMetrics tall.
std::string textOutsideItsBand(const std::vector<RecordedOp>& ops,
                               const std::vector<SurfaceRange>& surfaces) {
  const PanelRect seed = panelRect({393, 509});
  int32_t panelBottom = 0;
  // The bottom comes from the last filled round rectangle actually drawn on the first surface,
  // because the panel can end higher to make room for holiday rows. If none was drawn it stays 0
  // and no grid text fits.
  for (size_t i = surfaces[0].begin; i < surfaces[0].end; ++i) {
    if (ops[i].kind == RecordedOp::RoundRect && ops[i].filled) panelBottom = ops[i].d;
  }
  const int32_t height = RecordingMetrics.height;
  const int32_t leading = RecordingMetrics.internalLeading;
  for (size_t k = 1; k < surfaces.size(); ++k) {
    // The last surface is the holiday list; those between it and the header hold the grid and the
    // secondary calendars.
    const bool list = k + 1 == surfaces.size();
    for (size_t i = surfaces[k].begin; i < surfaces[k].end; ++i) {
      const RecordedOp& op = ops[i];
      const bool inGrid = op.kind == RecordedOp::Text && op.b >= seed.top;
      if (!inGrid) continue;
      // A holiday row may overlap the panel by its internal leading, the strip at the top of the
      // text cell. With a leading of 3 and a panel bottom of 400, y 397 is the highest accepted.
      const bool fits =
          list ? op.b + leading >= panelBottom && op.b + height <= 509 : op.b + height <= panelBottom;
      if (!fits) return "text at y " + std::to_string(op.b) + " outside its band: " + op.line();
    }
  }
  return {};
}

void checkPage(const HijriMonths& hijri, CalendarMode mode, const std::vector<RecordedOp>& ops, ShownMonth m,
               CalendarDate view, SweepResult& result) {
  // The order of the checks matters: the surface count must hold before surfaces are picked by
  // index, and the row step must be known before a cell's y can be computed.
  const std::vector<SurfaceRange> surfaces = surfacesOf(ops);
  const std::string where = "mode " + std::to_string(mode) + " view " + std::to_string(view.year) + "-" +
                            std::to_string(view.month) + "-" + std::to_string(view.day);
  const PageLayout l = pageLayout({393, 509});
  // Adding 2 to a Julian day makes Saturday weekday 0: 2451545, Saturday 1 January 2000, gives
  // 2451547, a multiple of 7.
  const int32_t firstWeekday = floorMod7(m.dayZero + 1 + 2);
  const Digits primaryDigits = mode == ModeJalali  ? Digits::Persian
                               : mode == ModeHijri ? Digits::Arabic
                                                   : Digits::Ascii;
  const JulianDay dayOne = m.dayZero + 1;
  const HijriLimits& limits = hijri.limits;
  // The first day alone decides for the whole month, even if later days cross a limit.
  const bool hijriShown = limits.minJulianday <= dayOne && dayOne <= limits.maxJulianday;
  // Header, grid, the secondary calendars drawn, holiday list; a Hijri
  // calendar outside the limits obtains no surface at all.
  bool drawn[2];
  for (int32_t role = 0; role < 2; ++role) {
    drawn[role] = memberOf(mode, role).calendar != Calendar::Hijri || hijriShown;
  }
  const size_t surfaceCount = 3 + static_cast<size_t>(drawn[0]) + static_cast<size_t>(drawn[1]);
  if (surfaces.size() != surfaceCount) {
    return fail(result, where + ": surfaces " + std::to_string(surfaces.size()));
  }
  // Role 1 moves up a place if role 0 has no surface. If role 1 itself is not drawn, its entry
  // falls on the holiday list, and the loop below skips it.
  const SurfaceRange secondary[2] = {surfaces[2], surfaces[drawn[0] ? 3 : 2]};
  // The rows' step: where the first day of the second row stands.
  const int32_t secondRowDay = 8 - firstWeekday;
  int32_t rowStep = 0;
  for (size_t i = surfaces[1].begin; i < surfaces[1].end; ++i) {
    if (ops[i].kind == RecordedOp::Text && ops[i].text == renderNumber(secondRowDay, primaryDigits).view()) {
      rowStep = ops[i].b - (l.gridOrigin + 10);
      break;
    }
  }
  // Rows may close up but never spread beyond the layout's height. A step of 0 also means that the
  // day was not found.
  if (rowStep <= 0 || rowStep > l.rowHeight) {
    return fail(result, where + ": row step " + std::to_string(rowStep));
  }
  if (const std::string outside = textOutsideItsBand(ops, surfaces); !outside.empty()) {
    return fail(result, where + ": " + outside);
  }
  for (int32_t d = 1; d <= m.length; ++d) {
    const int32_t w = floorMod7(m.dayZero + d + 2);
    const int32_t row = 1 + (firstWeekday + d - 1) / 7;
    // Months of up to 31 days stay within six rows: the latest start, weekday 6, puts day 31 in
    // row 1 + 36 / 7 = 6.
    if (row > 6) break;
    // Miladi pages run from Saturday at the left; the other modes are mirrored, with Saturday in
    // the rightmost column.
    const int32_t p = mode == ModeMiladi ? w : 6 - w;
    const int32_t x = l.gridMargin - 1 + p * l.columnWidth + 16;
    const int32_t y = l.gridOrigin + 10 + (row - 1) * rowStep;
    if (!cellShows(ops, surfaces[1], x, y, renderNumber(d, primaryDigits).view())) {
      return fail(result, where + ": primary day " + std::to_string(d));
    }
    for (int32_t role = 0; role < 2; ++role) {
      const Member member = memberOf(mode, role);
      if (!drawn[role]) continue;
      const int32_t left = (role == 0 ? l.firstSecondaryLeft : l.secondSecondaryLeft) + member.shift;
      const int32_t sx = left + p * l.columnWidth;
      // The secondary numbers share the column and the measured row step of the primary ones; only
      // their origin differs.
      const int32_t sy = l.secondaryOrigin + member.shift + (row - 1) * rowStep;
      const int32_t expected = dayIn(hijri, member.calendar, m.dayZero + d);
      if (!cellShows(ops, secondary[role], sx, sy, renderNumber(expected, member.digits).view())) {
        return fail(result, where + ": role " + std::to_string(role) + " day " + std::to_string(d) +
                                " should show " + std::to_string(expected));
      }
    }
  }
}

SweepResult sweep(const CalendarData& data, CalendarMode mode) {
  int32_t firstYear = -4379;
  int32_t lastYear = 3621;
  if (mode == ModeHijri) {
    // Clamping two far-off years yields the ends of the range the Hijri limits allow; min and max
    // then order them.
    const int32_t a = clampYear(data.hijri.limits, -1'000'000, ModeHijri);
    const int32_t b = clampYear(data.hijri.limits, 1'000'000, ModeHijri);
    firstYear = std::min(a, b);
    lastYear = std::max(a, b);
  }
  SweepResult result;
  RecordedPage page;
  const PageContext context = page.context(data);
  for (JulianDay jd = gregorianToJd(firstYear, 1, 1); jd <= gregorianToJd(lastYear, 12, 31);) {
    const ShownMonth m = shownMonth(data.hijri, mode, jd);
    const CalendarDate view = jdToGregorian(jd);
    testToday = view;
    // One recorder serves all pages, so without this the surfaces of earlier pages would be
    // counted again.
    page.recorder.clear();
    drawMonthPage(context, mode, view);
    checkPage(data.hijri, mode, page.recorder.ops, m, view, result);
    ++result.pages;
    // Jumps to the first day of the next month: dayZero 100 and length 30 give 131. The jd + 1
    // keeps the loop moving if a table yields length 0.
    jd = std::max(jd + 1, m.dayZero + 1 + m.length);
  }
  return result;
}

struct SweepCase {
  CalendarMode mode;
  bool shippedData;
};

// GoogleTest finds this overload by its name and uses it to print the parameter when a case fails.
void PrintTo(const SweepCase& c, std::ostream* out) {
  *out << "mode " << c.mode << (c.shippedData ? ", shipped data" : ", no data files");
}

class PageSweep : public testing::TestWithParam<SweepCase> {};

TEST_P(PageSweep, EveryNavigableMonth) {
  const SweepCase c = GetParam();
  CalendarData data;
  if (c.shippedData) {
    if (!std::filesystem::exists(VELMORA_SOURCE_DIR "/calendar/calendar.ini")) {
      // A missing calendar.ini is only reported; the sweep still runs with what the loader makes
      // of the rest.
      std::printf("calendar/calendar.ini is missing: sweeping with events.ini only\n");
    }
    ShippedDataFiles files;
    data = loadCalendarData(files);
  }
  const SweepResult result = sweep(data, c.mode);
  // Without this an empty range would pass, having checked nothing.
  EXPECT_GT(result.pages, 0);
  EXPECT_EQ(result.failures, 0) << result.firstFailure;
  std::printf("%d pages drawn\n", result.pages);
}

INSTANTIATE_TEST_SUITE_P(Modes, PageSweep,
                         testing::Values(SweepCase{ModeJalali, true}, SweepCase{ModeMiladi, true},
                                         SweepCase{ModeHijri, true}, SweepCase{ModeJalali, false},
                                         SweepCase{ModeMiladi, false}, SweepCase{ModeHijri, false}),
                         [](const testing::TestParamInfo<SweepCase>& param) {
                           // GoogleTest needs unique suffixes of letters, digits and underscores;
                           // mode and data together give, for example, JalaliShippedData.
                           const char* mode = param.param.mode == ModeJalali   ? "Jalali"
                                              : param.param.mode == ModeMiladi ? "Miladi"
                                                                               : "Hijri";
                           return std::string(mode) +
                                  (param.param.shippedData ? "ShippedData" : "NoDataFiles");
                         });

}  // namespace
