// The page's drawing surface over a GDI device context: the main window's
// own DC, obtained and released per drawing routine, a DC lent by a paint
// message, or the memory DC a paint draws the page into, whose state each
// drawing routine gets fresh. Everything selected into the DC is put back
// and every object created is deleted before the surface goes away.
#pragma once
#include <windows.h>

#include <memory>

#include "page/drawing_surface.h"
#include "page/page_geometry.h"

// What the surfaces draw with: the page fonts and the weekday pictures, kept
// by the main window for its life.
struct PageResources {
  HINSTANCE instance = nullptr;
  HFONT fonts[PageFontCount]{};
  HBITMAP weekdayBitmaps[WeekdayBitmapCount]{};  // bitmaps 214 to 220
};

class GdiSurface final : public DrawingSurface {
 public:
  // GetDC on window, ReleaseDC at the end.
  GdiSurface(const PageResources& resources, HWND window);
  // A DC owned by the caller (BeginPaint); only restored at the end.
  GdiSurface(const PageResources& resources, HDC lentDc);
  // A DC owned by the caller whose whole state (font, colours, modes,
  // alignment) is saved first and restored at the end (SaveDC, RestoreDC).
  enum class WholeState { Restored };
  GdiSurface(const PageResources& resources, HDC lentDc, WholeState);
  ~GdiSurface() override;
  GdiSurface(const GdiSurface&) = delete;
  GdiSurface& operator=(const GdiSurface&) = delete;

  void selectFont(PageFont font) override;
  void setTextColour(Colour colour) override;
  void setTransparentBackground() override;
  void setTextAlign(TextAlign align) override;
  void drawText(int32_t x, int32_t y, std::u16string_view text) override;
  void roundRect(int32_t left, int32_t top, int32_t right, int32_t bottom,
                 std::optional<Colour> fill) override;
  void andBitmap(int32_t bitmapId, int32_t x, int32_t y, int32_t w, int32_t h) override;
  void moveTo(int32_t x, int32_t y) override;
  void lineTo(int32_t x, int32_t y) override;
  TextMetrics textMetrics() override;
  int32_t textWidth(std::u16string_view text) override;
  bool measuresTextWidths() const override { return true; }

 private:
  const PageResources& resources_;
  HWND window_ = nullptr;
  HDC dc_ = nullptr;
  HGDIOBJ originalFont_ = nullptr;
  int savedState_ = 0;
};

class GdiSurfaceProvider final : public SurfaceProvider {
 public:
  GdiSurfaceProvider(const PageResources& resources, HWND window) : resources_(resources), window_(window) {}
  std::unique_ptr<DrawingSurface> obtain() override {
    return std::make_unique<GdiSurface>(resources_, window_);
  }

 private:
  const PageResources& resources_;
  HWND window_;
};

// Each drawing routine of a paint draws into the paint's memory DC, starting
// from the state the DC had when the paint began.
class MemorySurfaceProvider final : public SurfaceProvider {
 public:
  MemorySurfaceProvider(const PageResources& resources, HDC memoryDc)
      : resources_(resources), dc_(memoryDc) {}
  std::unique_ptr<DrawingSurface> obtain() override {
    return std::make_unique<GdiSurface>(resources_, dc_, GdiSurface::WholeState::Restored);
  }

 private:
  const PageResources& resources_;
  HDC dc_;
};

// The eight page fonts, created with the requested attributes, heights and
// widths scaled to dpi (unchanged at 96).
void createPageFonts(PageResources& resources, int32_t dpi);
void deletePageFonts(PageResources& resources);
// The seven weekday bitmaps of the page header, loaded once for the life of
// the main window (in the order of their ids) and deleted in the same order.
void loadPageBitmaps(PageResources& resources);
void deletePageBitmaps(PageResources& resources);
