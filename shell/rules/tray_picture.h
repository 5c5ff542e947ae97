// The tray icon drawn at run time: today's day in Persian digits, in the
// colour that reads on the taskbar, with the anti-aliased edges of the text
// kept as alpha. The text is drawn white on black (one grey byte a pixel,
// its coverage) and turned into the icon's pixels here.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

enum class TaskbarTheme { Dark, Light };

// HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize,
// SystemUsesLightTheme: 1 is a light taskbar; 0, any other value or none
// (Windows before 10) a dark one.
constexpr TaskbarTheme taskbarTheme(std::optional<uint32_t> systemUsesLightTheme) {
  return systemUsesLightTheme == 1u ? TaskbarTheme::Light : TaskbarTheme::Dark;
}
// 0xRRGGBB: white text on a dark taskbar, black text on a light one.
constexpr uint32_t trayTextColour(TaskbarTheme theme) {
  return theme == TaskbarTheme::Light ? 0x000000u : 0xFFFFFFu;
}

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
std::vector<uint32_t> trayIconPixels(const GreyPicture& picture, InkBox ink, int32_t size,
                                     uint32_t colour);
// The icon's AND mask: rows of size bits padded to 16 bits, most
// significant bit first; a set bit where the icon is fully transparent.
std::vector<uint8_t> trayIconMask(const std::vector<uint32_t>& pixels, int32_t size);
