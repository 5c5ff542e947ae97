// Helpers of the page tests: draw on the recording surface at W 393 x H 509
// and pick the recorded operations apart.
#pragma once
#include <string>
#include <vector>

#include "calendar/day_numbers.h"
#include "calendar/numerals_and_names.h"
#include "page/month_page.h"
#include "page/recording_surface.h"
#include "text/utf8.h"

inline CalendarDate testToday{2000, 1, 1};
// The step between week rows of the 393 x 509 page wherever its texts fit.
inline constexpr int32_t SeedRowStep = 52;

struct RecordedPage {
  PageRecorder recorder;
  PageContext context(const CalendarData& data) { return {{393, 509}, &recorder, testToday, data}; }

  // The operations made on the index-th surface obtained (from 0).
  std::vector<RecordedOp> surface(size_t index) const {
    std::vector<RecordedOp> out;
    size_t seen = 0;
    bool inside = false;
    for (const RecordedOp& op : recorder.ops) {
      if (op.kind == RecordedOp::Surface) {
        inside = seen++ == index;
        continue;
      }
      if (inside) out.push_back(op);
    }
    return out;
  }
  size_t surfaceCount() const {
    size_t n = 0;
    for (const RecordedOp& op : recorder.ops) n += op.kind == RecordedOp::Surface;
    return n;
  }
};

inline std::vector<std::string> linesOf(const std::vector<RecordedOp>& ops) {
  std::vector<std::string> out;
  for (const RecordedOp& op : ops) out.push_back(op.line());
  return out;
}

// The texts drawn at (x, y), in drawing order.
inline std::vector<RecordedOp> textsAt(const std::vector<RecordedOp>& ops, int32_t x, int32_t y) {
  std::vector<RecordedOp> out;
  for (const RecordedOp& op : ops) {
    if (op.kind == RecordedOp::Text && op.a == x && op.b == y) out.push_back(op);
  }
  return out;
}

inline std::vector<RecordedOp> textsOnly(const std::vector<RecordedOp>& ops) {
  std::vector<RecordedOp> out;
  for (const RecordedOp& op : ops) {
    if (op.kind == RecordedOp::Text) out.push_back(op);
  }
  return out;
}

inline std::string utf8(std::u16string_view s) { return toUtf8(s); }
