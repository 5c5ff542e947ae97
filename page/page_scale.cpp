/*
 * Carries the page's 96-DPI lengths to the screen's resolution: the provider wraps each surface it
 * obtains, and the wrapper scales positions and sizes on the way in and measurements on the way
 * back.
 */
#include "page/page_scale.h"

namespace {
constexpr int32_t DefaultFontHeight = 16;
}  // namespace

FontRequest scaledFontRequest(const FontRequest& request, int32_t dpi) {
  if (dpi == BaseDpi) return request;
  FontRequest r = request;
  r.height = scaleLength(request.height == 0 ? DefaultFontHeight : request.height, dpi);
  r.width = scaleLength(request.width, dpi);
  return r;
}

ScaledPicture scaledPicture(int32_t resourceId, int32_t dpi) {
  struct Size {
    int32_t offset, percent;
  };
  // Largest first, because the loop takes the first size that fits: at 144 DPI 14400 reaches 96 *
  // 150, at 143 it does not and 125 is taken.
  constexpr Size Larger[] = {
      {Picture200Offset, 200}, {Picture175Offset, 175}, {Picture150Offset, 150}, {Picture125Offset, 125}};
  for (const Size& size : Larger) {
    if (dpi * 100 >= BaseDpi * size.percent) return {resourceId + size.offset, size.percent};
  }
  return {resourceId, 100};
}

void ScaledSurface::drawText(int32_t x, int32_t y, std::u16string_view text) {
  inner_->drawText(s(x), s(y), text);
}

void ScaledSurface::roundRect(int32_t left, int32_t top, int32_t right, int32_t bottom,
                              std::optional<Colour> fill) {
  // Edges are scaled, not widths, so boxes that share an edge still share it after rounding.
  inner_->roundRect(s(left), s(top), s(right), s(bottom), fill);
}

// The picture's own size stands centred in its scaled place.
void ScaledSurface::andBitmap(int32_t bitmapId, int32_t x, int32_t y, int32_t w, int32_t h) {
  const ScaledPicture picture = scaledPicture(bitmapId, dpi_);
  const int32_t pw = w * picture.percent / 100;
  const int32_t ph = h * picture.percent / 100;
  // At 132 DPI a place 30 wide becomes 41 and its 125 % picture 37, so the picture starts 2 pixels
  // in.
  inner_->andBitmap(picture.resourceId, s(x) + (s(w) - pw) / 2, s(y) + (s(h) - ph) / 2, pw, ph);
}

void ScaledSurface::moveTo(int32_t x, int32_t y) { inner_->moveTo(s(x), s(y)); }

void ScaledSurface::lineTo(int32_t x, int32_t y) { inner_->lineTo(s(x), s(y)); }

TextMetrics ScaledSurface::textMetrics() {
  const TextMetrics m = inner_->textMetrics();
  return {unscaleLength(m.aveCharWidth, dpi_), unscaleLength(m.height, dpi_),
          unscaleLength(m.internalLeading, dpi_), unscaleLength(m.externalLeading, dpi_),
          unscaleLength(m.descent, dpi_)};
}

int32_t ScaledSurface::textWidth(std::u16string_view text) {
  const int64_t width = inner_->textWidth(text);
  // Adding dpi_ - 1 rounds up: 13 pixels at 120 DPI are 10.4 units and count as 11.
  return static_cast<int32_t>((width * BaseDpi + dpi_ - 1) / dpi_);
}

std::unique_ptr<DrawingSurface> ScaledSurfaceProvider::obtain() {
  std::unique_ptr<DrawingSurface> surface = inner_.obtain();
  if (dpi_ == BaseDpi) return surface;
  return std::make_unique<ScaledSurface>(std::move(surface), dpi_);
}
