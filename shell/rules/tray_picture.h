// The tray icon drawn at run time: today's day in Persian digits, in the
// colour that reads on the taskbar, with the anti-aliased edges of the text
// kept as alpha. The text is drawn white on black (one grey byte a pixel,
// its coverage) and turned into the icon's pixels here.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

enum class TaskbarTheme { Dark, Light, Unknown };

// HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize,
// SystemUsesLightTheme: 1 is a light taskbar, 0 or any other value a dark
// one. Without the value (Windows before 10, Wine) the taskbar may be
// either: classic taskbars are light grey, Windows 7's is dark glass.
constexpr TaskbarTheme taskbarTheme(std::optional<uint32_t> systemUsesLightTheme) {
  if (!systemUsesLightTheme) return TaskbarTheme::Unknown;
  return *systemUsesLightTheme == 1u ? TaskbarTheme::Light : TaskbarTheme::Dark;
}
// 0xRRGGBB: white text on a dark taskbar, black text on a light one; white
// with a black outline where the theme is unknown, so it reads on either.
constexpr uint32_t trayTextColour(TaskbarTheme theme) {
  return theme == TaskbarTheme::Light ? 0x000000u : 0xFFFFFFu;
}
constexpr bool trayTextOutlined(TaskbarTheme theme) { return theme == TaskbarTheme::Unknown; }
inline constexpr uint32_t TrayOutlineColour = 0x000000u;
// The outline is one pixel wide: the text keeps a pixel of room each side.
inline constexpr int32_t TrayOutlineWidth = 1;
constexpr int32_t trayTextRoom(int32_t size, TaskbarTheme theme) {
  return trayTextOutlined(theme) ? size - 2 * TrayOutlineWidth : size;
}

// Two-digit days are drawn narrower rather than lower, so they stand as
// tall as one-digit days: the font width that brings ink inkWidth wide,
// drawn at averageWidth, down to room, but never below half the font's own
// width (below that digits stop reading as digits; the height gives way
// instead). 0 when no narrowing is needed or allowed.
int32_t condensedFontWidth(int32_t averageWidth, int32_t inkWidth, int32_t room);

// A grey picture, rows top-down, one byte a pixel.
struct GreyPicture {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> pixels;
};

// The smallest rectangle holding every non-zero pixel, right and bottom
// exclusive; empty (all zero) when there is none.
struct InkBox {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  constexpr int32_t width() const { return right - left; }
  constexpr int32_t height() const { return bottom - top; }
  constexpr bool empty() const { return width() <= 0 || height() <= 0; }
};
InkBox inkBox(const GreyPicture& picture);

// The text fits an icon of size pixels when its ink does, with no ink on
// the scratch picture's border (where the text may have been cut off).
bool inkFitsIcon(const GreyPicture& picture, InkBox ink, int32_t size);

// The icon's pixels, size x size, rows top-down, 0xAARRGGBB with straight
// alpha: the ink centred, every pixel in colour, its alpha the coverage.
std::vector<uint32_t> trayIconPixels(const GreyPicture& picture, InkBox ink, int32_t size, uint32_t colour);
// The same with a one-pixel outline in outlineColour around the ink, under
// it: each pixel's outline coverage is the largest coverage of its eight
// neighbours, and the text is laid over it.
std::vector<uint32_t> outlinedTrayIconPixels(const GreyPicture& picture, InkBox ink, int32_t size,
                                             uint32_t colour, uint32_t outlineColour);
// The icon's AND mask: rows of size bits padded to 16 bits, most
// significant bit first; a set bit where the icon is fully transparent.
std::vector<uint8_t> trayIconMask(const std::vector<uint32_t>& pixels, int32_t size);
