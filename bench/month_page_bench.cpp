// One complete month page per mode: every conversion, data-file lookup and
// drawing call, onto a surface that discards what it is given. Uses the
// calendar.ini and events.ini beside the executable (the build copies them).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/data_beside_the_program.h"
#include "calendar/hijri_calendar.h"
#include "events/full_month_page.h"
#include "shell/rules/calendar_data_files.h"

namespace {

class DiscardingSurface final : public DrawingSurface {
 public:
  void selectFont(PageFont) override {}
  void setTextColour(Colour) override {}
  void setTransparentBackground() override {}
  void setTextAlign(TextAlign) override {}
  void drawText(int32_t x, int32_t, std::u16string_view text) override {
    benchmark::DoNotOptimize(x + static_cast<int32_t>(text.size()));
  }
  void roundRect(int32_t, int32_t, int32_t, int32_t, std::optional<Colour>) override {}
  void andBitmap(int32_t, int32_t, int32_t, int32_t, int32_t) override {}
  void moveTo(int32_t, int32_t) override {}
  void lineTo(int32_t, int32_t) override {}
  TextMetrics textMetrics() override { return {7, 16, 3, 0}; }
};

class DiscardingProvider final : public SurfaceProvider {
 public:
  std::unique_ptr<DrawingSurface> obtain() override { return std::make_unique<DiscardingSurface>(); }
};

CalendarDate fixedToday() { return {2026, 12, 22}; }

// Walks through the months of four years so that every page differs.
CalendarDate nextView(CalendarDate view) {
  if (++view.month > 12) {
    view.month = 1;
    view.year = view.year == 2027 ? 2024 : view.year + 1;
  }
  return view;
}

void BM_MonthPage(benchmark::State& state, CalendarMode mode) {
  DiscardingProvider provider;
  const PageContext page{{393, 509}, &provider, fixedToday(), dataBesideTheProgram()};
  CalendarDate view{2024, 1, 15};
  for (auto _ : state) {
    drawMonthPage(page, mode, view);
    view = nextView(view);
  }
}
BENCHMARK_CAPTURE(BM_MonthPage, jalali, ModeJalali);
BENCHMARK_CAPTURE(BM_MonthPage, miladi, ModeMiladi);
BENCHMARK_CAPTURE(BM_MonthPage, hijri, ModeHijri);

// The check the window makes once per message: the stamps of the data
// files beside the program and of the official calendar.
void BM_DataFileRefresh(benchmark::State& state) {
  PlatformFileSystem files;
  const CalendarDataPaths paths{programDirectory(), {}, programDirectory() + u"official-occasions.txt", {}};
  for (auto _ : state) benchmark::DoNotOptimize(stampsOf(files, paths));
}
BENCHMARK(BM_DataFileRefresh);

}  // namespace

// For instruction counts under callgrind, which counts only inside
// countedPages: the pages after a first one (the data value is built before).
__attribute__((noinline)) void countedPages(const PageContext& page, CalendarMode mode, CalendarDate view,
                                            int count) {
  for (int i = 0; i < count; ++i) {
    view = nextView(view);
    drawMonthPage(page, mode, view);
  }
}

// For bench/count-load-instructions.sh: callgrind counts only inside
// countedLoads, count builds of the value from the files beside the
// program, after a first build that read them.
__attribute__((noinline)) void countedLoads(DataFileReader& files, int count) {
  for (int i = 0; i < count; ++i) benchmark::DoNotOptimize(loadCalendarData(files));
}

void loadDataForCounting(int count) {
  ProfileFileReader files(programDirectory());
  benchmark::DoNotOptimize(loadCalendarData(files));
  countedLoads(files, count);
}

void drawPagesForCounting(CalendarMode mode, int count) {
  DiscardingProvider provider;
  const PageContext page{{393, 509}, &provider, fixedToday(), dataBesideTheProgram()};
  const CalendarDate view{2024, 1, 15};
  drawMonthPage(page, mode, view);
  countedPages(page, mode, view, count);
}
