#include "shell/rules/tray_picture.h"

#include <algorithm>

namespace {
uint8_t greyAt(const GreyPicture& picture, int32_t x, int32_t y) {
  return picture.pixels[static_cast<size_t>(y) * picture.width + x];
}
int32_t maskRowBytes(int32_t size) { return (size + 15) / 16 * 2; }
}  // namespace

InkBox inkBox(const GreyPicture& picture) {
  InkBox box{picture.width, picture.height, 0, 0};
  for (int32_t y = 0; y < picture.height; ++y) {
    for (int32_t x = 0; x < picture.width; ++x) {
      if (greyAt(picture, x, y) == 0) continue;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x + 1);
      box.bottom = std::max(box.bottom, y + 1);
    }
  }
  return box.empty() ? InkBox{} : box;
}

bool inkFitsIcon(const GreyPicture& picture, InkBox ink, int32_t size) {
  if (ink.empty()) return false;
  const bool onBorder = ink.left == 0 || ink.top == 0 || ink.right == picture.width ||
                        ink.bottom == picture.height;
  return !onBorder && ink.width() <= size && ink.height() <= size;
}

std::vector<uint32_t> trayIconPixels(const GreyPicture& picture, InkBox ink, int32_t size,
                                     uint32_t colour) {
  std::vector<uint32_t> icon(static_cast<size_t>(size) * size, 0);
  // Any odd pixel left over goes to the right and the bottom.
  const int32_t dx = (size - ink.width()) / 2 - ink.left;
  const int32_t dy = (size - ink.height()) / 2 - ink.top;
  for (int32_t y = ink.top; y < ink.bottom; ++y) {
    for (int32_t x = ink.left; x < ink.right; ++x) {
      const int32_t ix = x + dx;
      const int32_t iy = y + dy;
      if (ix < 0 || iy < 0 || ix >= size || iy >= size) continue;
      const uint32_t alpha = greyAt(picture, x, y);
      if (alpha == 0) continue;
      icon[static_cast<size_t>(iy) * size + ix] = (alpha << 24) | (colour & 0xFFFFFFu);
    }
  }
  return icon;
}

std::vector<uint8_t> trayIconMask(const std::vector<uint32_t>& pixels, int32_t size) {
  const int32_t rowBytes = maskRowBytes(size);
  std::vector<uint8_t> mask(static_cast<size_t>(rowBytes) * size, 0);
  for (int32_t y = 0; y < size; ++y) {
    for (int32_t x = 0; x < size; ++x) {
      if ((pixels[static_cast<size_t>(y) * size + x] >> 24) != 0) continue;
      mask[static_cast<size_t>(y) * rowBytes + x / 8] |= static_cast<uint8_t>(0x80u >> (x % 8));
    }
  }
  return mask;
}
