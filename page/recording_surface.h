// A surface that records every drawing call and control update of the page
// as one line each, in the order made:
//   surface
//   text X Y #RRGGBB FONT left|right "TEXT"
//   roundrect L T R B FILL OUTLINE          (#RRGGBB or none)
//   bitmap ID X Y W H and
//   line X1 Y1 X2 Y2 #RRGGBB
//   control yearEdit "TEXT"
//   control jalaliMonthList|miladiMonthList|hijriMonthList select N
// FONT is the page font's name or "default"; TEXT is UTF-8 with '"' and '\'
// escaped by '\'. No font is measured: textMetrics answers the metrics set.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "page/drawing_surface.h"
#include "page/shown_month.h"

struct RecordedOp {
  enum Kind { Surface, Text, RoundRect, Bitmap, Line, YearText, MonthSelection };
  explicit RecordedOp(Kind k) : kind(k) {}
  Kind kind;
  int32_t a = 0, b = 0, c = 0, d = 0;  // x y / l t r b / id x y w, h in e / x1 y1 x2 y2 / index
  int32_t e = 0;
  Colour colour = 0;             // text colour, fill, pen
  std::optional<PageFont> font;  // text: nullopt = the default font
  TextAlign align = TextAlign::Left;
  bool filled = false;             // roundrect: filled (no outline) or outlined (no fill)
  CalendarMode list = ModeJalali;  // month selection
  std::u16string text;

  std::string line() const;
};

inline constexpr TextMetrics RecordingMetrics{7, 16, 3, 0};

class PageRecorder final : public SurfaceProvider {
 public:
  std::vector<RecordedOp> ops;
  TextMetrics metrics = RecordingMetrics;

  std::unique_ptr<DrawingSurface> obtain() override;
  // What the window's controls say about the shown month of mode, listed
  // where the page tool puts them: the year edit, then the month list.
  void recordControls(CalendarMode mode, const ShownMonth& shown);

  // The recorded lines, or all of them joined, each ending in '\n'.
  std::vector<std::string> lines() const;
  std::string listing() const;
  void clear() { ops.clear(); }
};
