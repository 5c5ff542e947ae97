/*
 * Draws a day number as a small anti-aliased icon and can read an icon back into pixel counts.
 * Text is drawn white on black into an oversized memory picture, its brightness is taken as
 * coverage, and the box around its ink is tested against the room in the icon. drawTrayIcon
 * repeats this from large heights to small until one fits, then turns the coverage into coloured
 * pixels and those into an icon. One Scratch serves all the tries of a call. A failed step yields
 * nullptr, and the bitmaps and fonts made on the way are released here.
 */
#include "shell/tray/tray_icon_picture.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "calendar/numerals_and_names.h"
#include "shell/platform/dpi.h"

namespace {
constexpr const wchar_t* PersonalizeKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

BITMAPINFO topDownBitmapInfo(int32_t width, int32_t height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height puts the top row first in memory, so pixel (x, y) is at y * width + x.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

// A 32-bit memory picture that text is drawn into, black at first.
struct Scratch {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ oldBitmap = nullptr;
  uint32_t* bits = nullptr;
  int32_t side = 0;

  // oldBitmap is set only when both the device context and the bitmap exist, so ready() can judge
  // the whole setup by it and bits.
  explicit Scratch(int32_t sideLength) : side(sideLength) {
    const BITMAPINFO info = topDownBitmapInfo(side, side);
    void* memory = nullptr;
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
    bits = static_cast<uint32_t*>(memory);
    if (dc != nullptr && bitmap != nullptr) oldBitmap = SelectObject(dc, bitmap);
  }
  ~Scratch() {
    // A bitmap still selected into a device context cannot be deleted, so the old one goes back
    // first.
    if (oldBitmap != nullptr) SelectObject(dc, oldBitmap);
    if (bitmap != nullptr) DeleteObject(bitmap);
    if (dc != nullptr) DeleteDC(dc);
  }
  bool ready() const { return oldBitmap != nullptr && bits != nullptr; }

  // White text on black at the top left; the coverage is the brightest
  // channel of each pixel.
  // characterWidth 0 is the font's own width. averageWidth, when given,
  // receives the font's average character width.
  GreyPicture drawText(const std::wstring& text, int32_t characterHeight, int32_t characterWidth,
                       int32_t* averageWidth = nullptr) {
    // The picture is reused for each try; without clearing, the ink of a larger try would remain
    // and count in the next box.
    std::fill(bits, bits + static_cast<size_t>(side) * side, 0u);
    // The negative height asks for the height of the characters themselves, without the font's
    // internal leading.
    HFONT font =
        CreateFontW(-characterHeight, characterWidth, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, L"Tahoma");
    GreyPicture picture{side, side, {}};
    // The picture goes back without pixels here, unlike the full side * side of a drawn one.
    if (font == nullptr) return picture;
    HGDIOBJ oldFont = SelectObject(dc, font);
    if (averageWidth != nullptr) {
      TEXTMETRICW tm{};
      *averageWidth = GetTextMetricsW(dc, &tm) ? tm.tmAveCharWidth : 0;
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    SetTextAlign(dc, TA_TOP | TA_LEFT);
    // Starting a quarter in leaves black space for ink that reaches left of or above the origin.
    // For a 16-pixel icon the side is 64 and the text starts at 16, 16.
    TextOutW(dc, side / 4, side / 4, text.c_str(), static_cast<int>(text.size()));
    // GDI may hold drawing calls back in a batch; they must be finished before the bits are read
    // directly.
    GdiFlush();
    SelectObject(dc, oldFont);
    DeleteObject(font);
    picture.pixels.resize(static_cast<size_t>(side) * side);
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
      const uint32_t p = bits[i];
      // A pixel of 0x00204060 gives 0x60, its largest channel.
      picture.pixels[i] = static_cast<uint8_t>(std::max({p & 0xFFu, (p >> 8) & 0xFFu, (p >> 16) & 0xFFu}));
    }
    return picture;
  }
};

HICON iconFromPixels(const std::vector<uint32_t>& pixels, int32_t size) {
  const BITMAPINFO info = topDownBitmapInfo(size, size);
  void* memory = nullptr;
  HBITMAP colour = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
  if (colour == nullptr || memory == nullptr) return nullptr;
  std::copy(pixels.begin(), pixels.end(), static_cast<uint32_t*>(memory));
  const std::vector<uint8_t> maskBits = trayIconMask(pixels, size);
  HBITMAP mask = CreateBitmap(size, size, 1, 1, maskBits.data());
  HICON icon = nullptr;
  if (mask != nullptr) {
    // TRUE makes it an icon and not a cursor, so the two hotspot zeros are ignored.
    // CreateIconIndirect copies both bitmaps, which is why they are deleted here even on success.
    ICONINFO parts{TRUE, 0, 0, mask, colour};
    icon = CreateIconIndirect(&parts);
    DeleteObject(mask);
  }
  DeleteObject(colour);
  return icon;
}
}  // namespace

TaskbarTheme currentTaskbarTheme() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, PersonalizeKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return taskbarTheme(std::nullopt);
  }
  DWORD value = 0;
  DWORD type = 0;
  DWORD length = sizeof(value);
  const LONG read = RegQueryValueExW(key, L"SystemUsesLightTheme", nullptr, &type,
                                     reinterpret_cast<BYTE*>(&value), &length);
  RegCloseKey(key);
  // A missing value and one of another type count the same as a missing key: no stored choice.
  if (read != ERROR_SUCCESS || type != REG_DWORD) return taskbarTheme(std::nullopt);
  return taskbarTheme(static_cast<uint32_t>(value));
}

int32_t trayIconSize(int32_t dpi) {
  const int32_t size = systemMetricForDpi(SM_CXSMICON, dpi);
  return size > 0 ? size : 16;
}

namespace {
// The ink of text at characterHeight fitted to room: as drawn, or, when only
// its width is too much (two digits), drawn narrower at the same height.
std::optional<GreyPicture> fittedText(Scratch& scratch, const std::wstring& text, int32_t characterHeight,
                                      int32_t room) {
  int32_t averageWidth = 0;
  GreyPicture picture = scratch.drawText(text, characterHeight, 0, &averageWidth);
  InkBox ink = inkBox(picture);
  if (inkFitsIcon(picture, ink, room)) return picture;
  // Narrowing cannot help ink that is too tall, so the caller has to go on to a smaller height.
  if (ink.empty() || ink.height() > room) return std::nullopt;
  // Widths round in the font; a step or two narrower may be needed.
  for (int32_t width = condensedFontWidth(averageWidth, ink.width(), room);
       width > 0 && 2 * width >= averageWidth; --width) {
    picture = scratch.drawText(text, characterHeight, width);
    ink = inkBox(picture);
    if (inkFitsIcon(picture, ink, room)) return picture;
  }
  return std::nullopt;
}
}  // namespace

// The largest character height whose ink fits the icon, tried downward
// from twice the icon's size; with an outline, a pixel of room is kept on
// each side for it.
HICON drawTrayIcon(int32_t day, int32_t size, TaskbarTheme theme) {
  if (size <= 0 || size > 256) return nullptr;
  Scratch scratch(size * 4);
  if (!scratch.ready()) return nullptr;
  const NumberText digits = toPersianDigits(day);
  const std::wstring text(digits.view().begin(), digits.view().end());
  const int32_t room = trayTextRoom(size, theme);
  // For a 16-pixel icon the heights run from 32 down to 8. The first that fits is the largest, so
  // the loop returns at once.
  for (int32_t height = size * 2; height >= size / 2; --height) {
    const std::optional<GreyPicture> picture = fittedText(scratch, text, height, room);
    if (!picture) continue;
    const InkBox ink = inkBox(*picture);
    const uint32_t colour = trayTextColour(theme);
    return iconFromPixels(trayTextOutlined(theme)
                              ? outlinedTrayIconPixels(*picture, ink, size, colour, TrayOutlineColour)
                              : trayIconPixels(*picture, ink, size, colour),
                          size);
  }
  return nullptr;
}

TrayIconFacts readTrayIconFacts(HICON icon) {
  TrayIconFacts facts;
  ICONINFO parts{};
  // GetIconInfo hands over new copies of both bitmaps, which belong to this function and are
  // deleted at its end. On failure the facts stay all zero.
  if (icon == nullptr || !GetIconInfo(icon, &parts)) return facts;
  BITMAP shape{};
  if (parts.hbmColor != nullptr && GetObjectW(parts.hbmColor, sizeof(shape), &shape) != 0) {
    const int32_t size = shape.bmWidth;
    std::vector<uint32_t> pixels(static_cast<size_t>(size) * size);
    BITMAPINFO info = topDownBitmapInfo(size, size);
    HDC dc = GetDC(nullptr);
    const int rows =
        GetDIBits(dc, parts.hbmColor, 0, static_cast<UINT>(size), pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    // Facts are filled only from a complete read; the width is used as the height too, so fewer
    // rows than that leave them zero.
    if (rows == size) {
      facts.size = size;
      int64_t level = 0;
      // Both start at the opposite ends, so an icon with no visible pixel ends with bottom below
      // top and gets height 0. Since bottom is one past the last row, ink in rows 3 to 12 gives 13
      // - 3 = 10.
      int32_t top = size;
      int32_t bottom = 0;
      for (int32_t i = 0; i < size * size; ++i) {
        const uint32_t alpha = pixels[i] >> 24;
        if (alpha == 0) {
          ++facts.clearPixels;
          continue;
        }
        top = std::min(top, i / size);
        bottom = std::max(bottom, i / size + 1);
        if (alpha < 255) ++facts.softPixels;
        // Soft and ink overlap: alpha 200 counts as both, alpha 100 only as soft.
        if (alpha >= 128) {
          ++facts.inkPixels;
          const uint32_t green = (pixels[i] >> 8) & 0xFFu;
          level += green;
          facts.lightPixels += green >= 200 ? 1 : 0;
          facts.darkPixels += green <= 55 ? 1 : 0;
        }
      }
      facts.inkLevel = facts.inkPixels > 0 ? static_cast<int32_t>(level / facts.inkPixels) : 0;
      facts.inkHeight = bottom > top ? bottom - top : 0;
    }
  }
  if (parts.hbmColor != nullptr) DeleteObject(parts.hbmColor);
  if (parts.hbmMask != nullptr) DeleteObject(parts.hbmMask);
  return facts;
}
