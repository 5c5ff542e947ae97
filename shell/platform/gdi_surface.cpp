/*
 * Carries out the page's drawing calls on a GDI device context, and makes and deletes the fonts
 * and weekday bitmaps they use. The constructor chosen decides what the destructor undoes: a
 * window's DC is released, a lent one is only put back. PageResources is held by reference and
 * must outlive each surface. Creating or loading overwrites the handles in it, so a second round,
 * for instance at a new dpi, needs the matching delete first.
 */
#include "shell/platform/gdi_surface.h"

#include <string>

#include "page/page_geometry.h"
#include "page/page_scale.h"
#include "shell/platform/wide_text.h"

GdiSurface::GdiSurface(const PageResources& resources, HWND window)
    : resources_(resources), window_(window), dc_(GetDC(window)) {}

GdiSurface::GdiSurface(const PageResources& resources, HDC lentDc) : resources_(resources), dc_(lentDc) {}

GdiSurface::GdiSurface(const PageResources& resources, HDC lentDc, WholeState)
    : resources_(resources), dc_(lentDc), savedState_(SaveDC(lentDc)) {}

// The font goes back first, so that no page font is still selected when it is deleted later.
// RestoreDC then brings back what SaveDC recorded; a savedState_ of 0 means nothing was saved.
// Only the window constructor sets window_, so a lent DC is never released here.
GdiSurface::~GdiSurface() {
  if (originalFont_ != nullptr) SelectObject(dc_, originalFont_);
  SetTextAlign(dc_, TA_LEFT | TA_TOP);
  if (savedState_ != 0) RestoreDC(dc_, savedState_);
  if (window_ != nullptr) ReleaseDC(window_, dc_);
}

void GdiSurface::selectFont(PageFont font) {
  HFONT handle = resources_.fonts[static_cast<int>(font)];
  if (handle == nullptr) return;  // an uncreated font leaves the current one
  HGDIOBJ previous = SelectObject(dc_, handle);
  // Only the first font replaced is the DC's own. After selecting A and then B, the second call
  // returns A, which must not be remembered as the original.
  if (originalFont_ == nullptr) originalFont_ = previous;
}

void GdiSurface::setTextColour(Colour colour) { SetTextColor(dc_, colour); }

void GdiSurface::setTransparentBackground() { SetBkMode(dc_, TRANSPARENT); }

void GdiSurface::setTextAlign(TextAlign align) {
  SetTextAlign(dc_, (align == TextAlign::Right ? TA_RIGHT : TA_LEFT) | TA_TOP);
}

void GdiSurface::drawText(int32_t x, int32_t y, std::u16string_view text) {
  // wchar_t has 16 bits on Windows, so the cast keeps the units as they are. The length is passed
  // along, so text needs no terminator.
  TextOutW(dc_, x, y, reinterpret_cast<const wchar_t*>(text.data()), static_cast<int>(text.size()));
}

void GdiSurface::roundRect(int32_t left, int32_t top, int32_t right, int32_t bottom,
                           std::optional<Colour> fill) {
  if (fill) {
    HBRUSH brush = CreateSolidBrush(*fill);
    HGDIOBJ oldBrush = SelectObject(dc_, brush);
    HGDIOBJ oldPen = SelectObject(dc_, GetStockObject(NULL_PEN));
    RoundRect(dc_, left, top, right, bottom, 10, 10);
    // Both old objects are selected again before the delete, since a brush must not be deleted
    // while a DC holds it.
    SelectObject(dc_, oldPen);
    SelectObject(dc_, oldBrush);
    DeleteObject(brush);
  } else {
    // Without a fill the empty brush leaves the inside untouched, and the DC's current pen draws
    // the outline.
    HGDIOBJ oldBrush = SelectObject(dc_, GetStockObject(NULL_BRUSH));
    RoundRect(dc_, left, top, right, bottom, 10, 10);
    SelectObject(dc_, oldBrush);
  }
}

namespace {
HBITMAP keptBitmap(const PageResources& resources, int32_t bitmapId) {
  // Bitmap 217 gives index 3; 213 gives -1 and 221 gives 7, both outside the array and so null.
  const int32_t i = bitmapId - FirstWeekdayBitmap;
  return i >= 0 && i < WeekdayBitmapCount ? resources.weekdayBitmaps[i] : nullptr;
}
}  // namespace

void GdiSurface::andBitmap(int32_t bitmapId, int32_t x, int32_t y, int32_t w, int32_t h) {
  // The weekday bitmaps are kept by the window; any other one is loaded here.
  const HBITMAP kept = keptBitmap(resources_, bitmapId);
  HBITMAP bitmap = kept != nullptr ? kept : LoadBitmapW(resources_.instance, MAKEINTRESOURCEW(bitmapId));
  if (bitmap == nullptr) return;  // the column stays without a name
  HDC memory = CreateCompatibleDC(dc_);
  HGDIOBJ old = SelectObject(memory, bitmap);
  // SRCAND keeps the page where the picture is white and turns it black where the picture is
  // black.
  BitBlt(dc_, x, y, w, h, memory, 0, 0, SRCAND);
  SelectObject(memory, old);
  DeleteDC(memory);
  // Only a bitmap loaded in this call is deleted; a kept one is needed for the next drawing.
  if (kept != bitmap) DeleteObject(bitmap);
}

void GdiSurface::moveTo(int32_t x, int32_t y) { MoveToEx(dc_, x, y, nullptr); }

void GdiSurface::lineTo(int32_t x, int32_t y) { LineTo(dc_, x, y); }

TextMetrics GdiSurface::textMetrics() {
  TEXTMETRICW tm{};
  // The values describe the font selected at this moment, so selectFont has to come first.
  GetTextMetricsW(dc_, &tm);
  return {tm.tmAveCharWidth, tm.tmHeight, tm.tmInternalLeading, tm.tmExternalLeading, tm.tmDescent};
}

int32_t GdiSurface::textWidth(std::u16string_view text) {
  SIZE extent{};
  if (!GetTextExtentPoint32W(dc_, reinterpret_cast<const wchar_t*>(text.data()),
                             static_cast<int>(text.size()), &extent)) {
    return DrawingSurface::textWidth(text);
  }
  return extent.cx;
}

void createPageFonts(PageResources& resources, int32_t dpi) {
  for (int i = 0; i < PageFontCount; ++i) {
    const FontRequest r = scaledFontRequest(pageFontRequest(static_cast<PageFont>(i)), dpi);
    const std::wstring face = wide(r.face);
    // A font that cannot be created stays null in its slot, and selectFont then skips it.
    resources.fonts[i] = CreateFontW(r.height, r.width, FontEscapement, FontOrientation, r.weight, FALSE,
                                     FALSE, FALSE, FontCharSet, FontOutPrecision, FontClipPrecision,
                                     FontQuality, FontPitchAndFamily, face.c_str());
  }
}

void deletePageFonts(PageResources& resources) {
  for (HFONT& font : resources.fonts) {
    if (font != nullptr) DeleteObject(font);
    // Null marks the slot as empty, so a second call does nothing and no deleted handle can be
    // selected.
    font = nullptr;
  }
}

void loadPageBitmaps(PageResources& resources) {
  for (int32_t i = 0; i < WeekdayBitmapCount; ++i) {
    // A failed load leaves null here, and andBitmap then tries to load that picture itself at each
    // drawing.
    resources.weekdayBitmaps[i] = LoadBitmapW(resources.instance, MAKEINTRESOURCEW(FirstWeekdayBitmap + i));
  }
}

void deletePageBitmaps(PageResources& resources) {
  for (HBITMAP& bitmap : resources.weekdayBitmaps) {
    if (bitmap != nullptr) DeleteObject(bitmap);
    bitmap = nullptr;
  }
}
