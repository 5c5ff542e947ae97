// The drawing surface the month page draws on: GDI on Windows, a recording
// or SVG surface elsewhere. Every drawing routine obtains a fresh surface in
// the default state (system font, black text, opaque background, left
// alignment, black one-pixel pen) and releases it before it returns.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "calendar/calendar_date.h"

// COLORREF layout: 0x00BBGGRR.
using Colour = uint32_t;
constexpr Colour rgb(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }

// The eight fonts of the main window, in the order they are created.
enum class PageFont : int32_t {
  MonthListFont,
  YearEditFont,
  LinkFont,
  DayNumberFont,
  SecondaryFont,
  HijriWeekdayFont,
  MiladiFont,
  EventsFont,
};
inline constexpr int PageFontCount = 8;

enum class TextAlign { Left, Right };

struct TextMetrics {
  int32_t aveCharWidth;
  int32_t height;
  int32_t internalLeading;
  int32_t externalLeading;
  int32_t descent = 0;  // below the baseline; digits stand on it
};

class DrawingSurface {
 public:
  virtual ~DrawingSurface() = default;
  virtual void selectFont(PageFont font) = 0;
  virtual void setTextColour(Colour colour) = 0;
  virtual void setTransparentBackground() = 0;
  virtual void setTextAlign(TextAlign align) = 0;
  // Top-left corner (top-right with right alignment) at (x, y).
  virtual void drawText(int32_t x, int32_t y, std::u16string_view text) = 0;
  // Right and bottom edges exclusive, 10 x 10 corners. A fill means the
  // selected brush of that colour with the null pen; no fill means the null
  // brush with the default pen (outline in black).
  virtual void roundRect(int32_t left, int32_t top, int32_t right, int32_t bottom,
                         std::optional<Colour> fill) = 0;
  // Copies the top-left w x h pixels of a resource bitmap with AND.
  virtual void andBitmap(int32_t bitmapId, int32_t x, int32_t y, int32_t w, int32_t h) = 0;
  // Default pen.
  virtual void moveTo(int32_t x, int32_t y) = 0;
  virtual void lineTo(int32_t x, int32_t y) = 0;
  virtual TextMetrics textMetrics() = 0;
  // The width of text in the selected font. Surfaces that measure nothing
  // estimate it from the average character width.
  virtual int32_t textWidth(std::u16string_view text) {
    return textMetrics().aveCharWidth * static_cast<int32_t>(text.size());
  }
  // Whether texts that follow one another are placed by their measured
  // widths. At 96 DPI the page keeps its placement by the average character
  // width; a scaled page measures, because there the average width of the
  // font that happens to be selected says little about the drawn texts.
  virtual bool placesTextByExtent() const { return false; }
  // Whether textWidth measures the drawn text. Where it does, a text the
  // seed's placement would draw over its neighbour is placed by its width at
  // 96 DPI too; a surface that only estimates widths keeps the seed's places.
  virtual bool measuresTextWidths() const { return false; }
};

// Hands out a fresh surface for each drawing routine.
class SurfaceProvider {
 public:
  virtual ~SurfaceProvider() = default;
  virtual std::unique_ptr<DrawingSurface> obtain() = 0;
};
