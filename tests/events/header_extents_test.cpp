// The header lines of a scaled page are placed by the measured widths of
// their texts. The surface below measures like a screen whose default font
// keeps its pixel size while the page fonts grow with the DPI (as under
// Wine): placed by the default font's average width, "2026/2027" ran into
// itself and the arrow into the month name.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "calendar/day_numbers.h"
#include "calendar/hijri_calendar.h"
#include "calendar/numerals_and_names.h"
#include "calendar/persian_calendar.h"
#include "events/full_month_page.h"
#include "page/page_geometry.h"
#include "page/page_scale.h"
#include "page/text_boxes.h"
#include "tests/page/page_test_support.h"
#include "tests/support/memory_data_files.h"

namespace {

// Character widths in pixels at 96 DPI: the default font's, then the eight
// page fonts' in order (the widths they request, else a Tahoma or Times
// average; the joined Arabic weekday names run narrower than the width
// their font asks for); a wide arrow, as real fonts draw it.
constexpr int32_t DefaultWidth = 7;
using FontWidths = std::array<int32_t, PageFontCount>;
constexpr FontWidths TahomaWidths = {7, 7, 7, 8, 7, 5, 9, 6};
// A wide face standing in for Tahoma (as DejaVu Sans does under Wine): the
// Arabic weekday names fit their columns in none of the page fonts.
constexpr FontWidths WideWidths = {7, 8, 7, 8, 8, 8, 9, 8};
constexpr int32_t ArrowWidthFactor = 2;

class MeasuringSurface final : public DrawingSurface {
 public:
  MeasuringSurface(std::unique_ptr<DrawingSurface> inner, int32_t dpi, const FontWidths& widths)
      : inner_(std::move(inner)), dpi_(dpi), widths_(widths) {}
  void selectFont(PageFont font) override {
    font_ = font;
    inner_->selectFont(font);
  }
  void setTextColour(Colour colour) override { inner_->setTextColour(colour); }
  void setTransparentBackground() override { inner_->setTransparentBackground(); }
  void setTextAlign(TextAlign align) override { inner_->setTextAlign(align); }
  void drawText(int32_t x, int32_t y, std::u16string_view text) override { inner_->drawText(x, y, text); }
  void roundRect(int32_t l, int32_t t, int32_t r, int32_t b, std::optional<Colour> f) override {
    inner_->roundRect(l, t, r, b, f);
  }
  void andBitmap(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h) override {
    inner_->andBitmap(id, x, y, w, h);
  }
  void moveTo(int32_t x, int32_t y) override { inner_->moveTo(x, y); }
  void lineTo(int32_t x, int32_t y) override { inner_->lineTo(x, y); }
  // A font's cell is the height it requests (16 for the default request),
  // a sixth of it the internal leading and a fifth the descent; the default
  // font is never scaled.
  TextMetrics textMetrics() override {
    if (!font_) return {DefaultWidth, 16, 3, 0, 3};
    const int32_t requested = pageFontRequest(*font_).height;
    const int32_t height = scaleLength(requested > 0 ? requested : 16, dpi_);
    return {charWidth(), height, height / 6, 0, height / 5};
  }
  int32_t textWidth(std::u16string_view text) override {
    int32_t width = 0;
    for (char16_t c : text) width += c == u'\u2190' ? ArrowWidthFactor * charWidth() : charWidth();
    return width;
  }

 private:
  int32_t charWidth() const {
    return font_ ? scaleLength(widths_[static_cast<size_t>(*font_)], dpi_) : DefaultWidth;
  }
  std::unique_ptr<DrawingSurface> inner_;
  int32_t dpi_;
  const FontWidths& widths_;
  std::optional<PageFont> font_;
};

class MeasuringProvider final : public SurfaceProvider {
 public:
  MeasuringProvider(SurfaceProvider& inner, int32_t dpi, const FontWidths& widths)
      : inner_(inner), dpi_(dpi), widths_(widths) {}
  std::unique_ptr<DrawingSurface> obtain() override {
    return std::make_unique<MeasuringSurface>(inner_.obtain(), dpi_, widths_);
  }

 private:
  SurfaceProvider& inner_;
  int32_t dpi_;
  const FontWidths& widths_;
};

// The boxes of every text of the page, in screen pixels at dpi.
std::vector<TextBox> pageTextBoxes(const CalendarData& data, int32_t dpi, CalendarMode mode,
                                   CalendarDate shown, const FontWidths& widths = TahomaWidths) {
  PageRecorder recorder;
  MeasuringProvider screen(recorder, dpi, widths);
  std::vector<TextBox> boxes;
  TextBoxProvider measured(screen, boxes);
  ScaledSurfaceProvider scaled(measured, dpi);
  const PageContext page{{393, 509}, &scaled, testToday, data};
  drawMonthPage(page, mode, shown);
  return boxes;
}

// The first day of every month of two years in the mode's calendar, as a
// Gregorian date: every header the page can show, December's two years too.
std::vector<CalendarDate> monthStarts(const HijriMonths& hijri, CalendarMode mode) {
  std::vector<CalendarDate> out;
  for (int32_t month = 1; month <= 24; ++month) {
    const int32_t y = month <= 12 ? 0 : 1;
    const int32_t m = (month - 1) % 12 + 1;
    const JulianDay jd = mode == ModeJalali  ? jalaliToJd(1405 + y, m, 1)
                         : mode == ModeHijri ? hijriToJd(hijri, 1447 + y, m, 1)
                                             : gregorianToJd(2026 + y, m, 1);
    out.push_back(jdToGregorian(jd));
  }
  return out;
}

std::string describe(const TextBox& b) {
  return utf8(b.text) + " [" + std::to_string(b.left) + "," + std::to_string(b.top) + " - " +
         std::to_string(b.right) + "," + std::to_string(b.bottom) + ")";
}

TEST(HeaderExtents, NoTwoTextsOfAScaledPageOverlap) {
  MemoryDataFiles files;
  files.setLimits({0, 3000000, 0, 0, 0});  // both secondary lines on every page
  for (int32_t dpi : {120, 144, 168, 192}) {
    for (CalendarMode mode : {ModeJalali, ModeMiladi, ModeHijri}) {
      for (CalendarDate shown : monthStarts(files.hijri(), mode)) {
        const std::vector<TextBox> boxes = pageTextBoxes(files.data(), dpi, mode, shown);
        const auto overlap = firstOverlap(boxes);
        EXPECT_FALSE(overlap) << dpi << " DPI, mode " << mode << ", " << shown.year << "-" << shown.month
                              << ": " << describe(boxes[overlap->first]) << " and "
                              << describe(boxes[overlap->second]);
      }
    }
  }
}

// The two years of a December header follow each other with the slash
// between, each starting where the one before ends (a pixel later at most,
// the widths being rounded up in 96-DPI units).
TEST(HeaderExtents, TheYearsOfADecemberHeaderFollowOneAnother) {
  MemoryDataFiles files;
  const CalendarDate dey1405 = jdToGregorian(jalaliToJd(1405, 10, 1));  // 22 December 2026
  for (int32_t dpi : {120, 192}) {
    const std::vector<TextBox> boxes = pageTextBoxes(files.data(), dpi, ModeJalali, dey1405);
    std::vector<TextBox> years;
    for (const TextBox& b : boxes) {
      if (b.text == u"2026" || b.text == u"/" || b.text == u"2027") years.push_back(b);
    }
    ASSERT_EQ(years.size(), 3u) << dpi;
    for (size_t i : {1u, 2u}) {
      EXPECT_GE(years[i].left, years[i - 1].right) << dpi << " " << describe(years[i]);
      EXPECT_LE(years[i].left, years[i - 1].right + 2) << dpi << " " << describe(years[i]);
    }
    EXPECT_EQ(years[0].top, years[2].top) << dpi;
  }
}

// Seven long holidays in Farvardin: the rows of the holiday list neither
// overlap one another nor reach under the page, where the link stands.
TEST(HeaderExtents, HolidayRowsFollowOneAnotherAndEndAboveThePagesBottom) {
  std::string events = "[01]\n";
  for (int day : {1, 2, 3, 4, 12, 13, 25}) {
    events += std::to_string(day) + "=\u0631\u0648\u0632 \u0637\u0628\u06CC\u0639\u062A " +
              std::to_string(day) + ",1\n";
  }
  MemoryDataFiles files(std::nullopt, events);
  const CalendarDate farvardin = jdToGregorian(jalaliToJd(1405, 1, 1));
  for (int32_t dpi : {120, 144, 168, 192}) {
    const std::vector<TextBox> boxes = pageTextBoxes(files.data(), dpi, ModeJalali, farvardin);
    const auto overlap = firstOverlap(boxes);
    EXPECT_FALSE(overlap) << dpi << ": " << describe(boxes[overlap->first]) << " and "
                          << describe(boxes[overlap->second]);
    int32_t rows = 0;
    for (const TextBox& b : boxes) {
      if (b.text.find(u"\u0637\u0628\u06CC\u0639\u062A") == std::u16string::npos) continue;
      ++rows;
      EXPECT_LE(b.bottom, scaleLength(509, dpi)) << dpi << " " << describe(b);
    }
    EXPECT_EQ(rows, 7) << dpi;
  }
}

// In a wide face the Arabic weekday names go on two lines taken in turn,
// both above the grid, and still no text overlaps another.
TEST(HeaderExtents, WideWeekdayNamesTakeTwoLines) {
  MemoryDataFiles files;
  const CalendarDate shown = jdToGregorian(hijriToJd(files.hijri(), 1447, 9, 1));
  const PageLayout l = pageLayout({393, 509});
  for (int32_t dpi : {120, 192}) {
    const std::vector<TextBox> boxes = pageTextBoxes(files.data(), dpi, ModeHijri, shown, WideWidths);
    const auto overlap = firstOverlap(boxes);
    EXPECT_FALSE(overlap) << dpi << ": " << describe(boxes[overlap->first]) << " and "
                          << describe(boxes[overlap->second]);
    std::vector<int32_t> tops;
    for (const TextBox& b : boxes) {
      for (std::u16string_view name : ArabicWeekdayHeads) {
        if (b.text == name.substr(name.find_first_not_of(u' '))) tops.push_back(b.top);
      }
    }
    ASSERT_EQ(tops.size(), 7u) << dpi;
    EXPECT_NE(tops[0], tops[1]) << dpi;
    EXPECT_EQ(tops[0], tops[2]) << dpi;
    EXPECT_EQ(tops[1], tops[3]) << dpi;
    EXPECT_LT(tops[1], scaleLength(l.gridOrigin + 10, dpi)) << dpi;
  }
}

TEST(HeaderExtents, BoxesOverlapOnlyWhenTheyShareAPixelAndAreNotOneTextRedrawn) {
  struct Case {
    TextBox a, b;
    bool overlap;
  };
  const Case cases[] = {
      {{0, 0, 10, 10, u"a"}, {10, 0, 20, 10, u"b"}, false},  // touching edges
      {{0, 0, 10, 10, u"a"}, {9, 9, 20, 20, u"b"}, true},    // one pixel shared
      {{0, 0, 10, 10, u"a"}, {0, 10, 10, 20, u"b"}, false},  // one below the other
      {{5, 5, 15, 15, u"7"}, {5, 5, 15, 15, u"7"}, false},   // the same text drawn twice
      {{5, 5, 15, 15, u"7"}, {6, 5, 16, 15, u"7"}, true},    // the same text moved
      {{5, 5, 15, 15, u"7"}, {5, 5, 15, 15, u"8"}, true},    // another text in its place
  };
  for (const Case& c : cases) {
    EXPECT_EQ(textBoxesOverlap(c.a, c.b), c.overlap) << describe(c.a) << " " << describe(c.b);
    EXPECT_EQ(textBoxesOverlap(c.b, c.a), c.overlap) << describe(c.a) << " " << describe(c.b);
  }
}

}  // namespace
