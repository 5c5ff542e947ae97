// The page at a screen resolution other than 96 dots per inch: the page is
// laid out in 96-DPI units, as it always was, and every length reaching the
// screen is multiplied by dpi / 96. At 96 nothing changes.
#pragma once
#include <cstdint>
#include <memory>

#include "page/drawing_surface.h"
#include "page/month_page.h"
#include "page/page_geometry.h"

inline constexpr int32_t BaseDpi = 96;

// v * dpi / 96, rounded half away from zero; exact at 96.
constexpr int32_t scaleLength(int32_t v, int32_t dpi) {
  const int64_t product = static_cast<int64_t>(v) * dpi;
  const int64_t half = BaseDpi / 2;
  return static_cast<int32_t>(product >= 0 ? (product + half) / BaseDpi : -((-product + half) / BaseDpi));
}
// The inverse: a screen length back in 96-DPI units.
constexpr int32_t unscaleLength(int32_t v, int32_t dpi) {
  if (dpi <= 0) return v;
  const int64_t product = static_cast<int64_t>(v) * BaseDpi;
  const int64_t half = dpi / 2;
  return static_cast<int32_t>(product >= 0 ? (product + half) / dpi : -((-product + half) / dpi));
}

// A font request at dpi: heights and widths scaled. Height 0 (the
// platform's default, 16 pixels at 96) becomes an explicit 16 scaled, so
// that the default grows with the page; at 96 the request is unchanged.
FontRequest scaledFontRequest(const FontRequest& request, int32_t dpi);

// The pictures (weekday names, button faces) are carried at 100, 125, 150,
// 175 and 200 %: one for each common scaling. The largest size not above
// dpi / 96 is used, so a picture is never resampled and never overflows
// its place: 120 DPI uses 125 %, 144 150 %, 168 175 %, 192 and above 200 %.
struct ScaledPicture {
  int32_t resourceId;
  int32_t percent;
};
inline constexpr int32_t Picture125Offset = 1000;
inline constexpr int32_t Picture150Offset = 2000;
inline constexpr int32_t Picture175Offset = 3000;
inline constexpr int32_t Picture200Offset = 4000;
ScaledPicture scaledPicture(int32_t resourceId, int32_t dpi);

// Draws on inner with every position and size scaled to dpi; measurements
// come back in 96-DPI units.
class ScaledSurface final : public DrawingSurface {
 public:
  ScaledSurface(std::unique_ptr<DrawingSurface> inner, int32_t dpi) : inner_(std::move(inner)), dpi_(dpi) {}
  void selectFont(PageFont font) override { inner_->selectFont(font); }
  void setTextColour(Colour colour) override { inner_->setTextColour(colour); }
  void setTransparentBackground() override { inner_->setTransparentBackground(); }
  void setTextAlign(TextAlign align) override { inner_->setTextAlign(align); }
  void drawText(int32_t x, int32_t y, std::u16string_view text) override;
  void roundRect(int32_t left, int32_t top, int32_t right, int32_t bottom,
                 std::optional<Colour> fill) override;
  void andBitmap(int32_t bitmapId, int32_t x, int32_t y, int32_t w, int32_t h) override;
  void moveTo(int32_t x, int32_t y) override;
  void lineTo(int32_t x, int32_t y) override;
  TextMetrics textMetrics() override;
  // Rounded up, so texts placed one after the other never overlap.
  int32_t textWidth(std::u16string_view text) override;
  bool placesTextByExtent() const override { return dpi_ != BaseDpi; }
  bool measuresTextWidths() const override { return inner_->measuresTextWidths(); }

 private:
  int32_t s(int32_t v) const { return scaleLength(v, dpi_); }
  std::unique_ptr<DrawingSurface> inner_;
  int32_t dpi_;
};

// Hands out the inner provider's surfaces, scaled; at 96 DPI the inner
// surfaces themselves, untouched.
class ScaledSurfaceProvider final : public SurfaceProvider {
 public:
  ScaledSurfaceProvider(SurfaceProvider& inner, int32_t dpi) : inner_(inner), dpi_(dpi) {}
  std::unique_ptr<DrawingSurface> obtain() override;

 private:
  SurfaceProvider& inner_;
  int32_t dpi_;
};
