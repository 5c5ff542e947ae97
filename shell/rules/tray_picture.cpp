/*
 * Turns a grey picture of the day's digits into the pixels and the AND mask of a tray icon. inkBox
 * finds the drawn area, inkFitsIcon tells whether it can be used at the icon's size, and
 * trayIconPixels centres it with coverage as alpha. The outlined variant builds on that result,
 * and trayIconMask reads only the alpha of finished pixels, so it comes last. Every buffer is row
 * by row from the top, which the index arithmetic relies on.
 */
#include "shell/rules/tray_picture.h"

#include <algorithm>

namespace {
uint8_t greyAt(const GreyPicture& picture, int32_t x, int32_t y) {
  return picture.pixels[static_cast<size_t>(y) * picture.width + x];
}
// Rounds up to whole 16-bit words: 16 pixels take 2 bytes, 20 take 4 and 32 take 4.
int32_t maskRowBytes(int32_t size) { return (size + 15) / 16 * 2; }
}  // namespace

InkBox inkBox(const GreyPicture& picture) {
  // The box starts inside out, so the first inked pixel sets all four sides. Without ink it stays
  // that way, and the return below replaces it with zeros.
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
  const bool onBorder =
      ink.left == 0 || ink.top == 0 || ink.right == picture.width || ink.bottom == picture.height;
  return !onBorder && ink.width() <= size && ink.height() <= size;
}

std::vector<uint32_t> trayIconPixels(const GreyPicture& picture, InkBox ink, int32_t size, uint32_t colour) {
  std::vector<uint32_t> icon(static_cast<size_t>(size) * size, 0);
  // Any odd pixel left over goes to the right and the bottom.
  const int32_t dx = (size - ink.width()) / 2 - ink.left;
  const int32_t dy = (size - ink.height()) / 2 - ink.top;
  for (int32_t y = ink.top; y < ink.bottom; ++y) {
    for (int32_t x = ink.left; x < ink.right; ++x) {
      const int32_t ix = x + dx;
      const int32_t iy = y + dy;
      // Ink larger than the icon is clipped here rather than written outside the buffer.
      if (ix < 0 || iy < 0 || ix >= size || iy >= size) continue;
      const uint32_t alpha = greyAt(picture, x, y);
      if (alpha == 0) continue;
      icon[static_cast<size_t>(iy) * size + ix] = (alpha << 24) | (colour & 0xFFFFFFu);
    }
  }
  return icon;
}

namespace {
uint32_t alphaOf(uint32_t pixel) { return pixel >> 24; }

// Text of coverage textAlpha over outline of coverage outlineAlpha, both
// 0-255, as straight alpha.
uint32_t overOutline(uint32_t colour, uint32_t textAlpha, uint32_t outlineColour, uint32_t outlineAlpha) {
  // The outline shows only through what the text leaves uncovered, so alpha cannot exceed 255.
  // Text coverage 128 over a full outline gives under 127 and alpha 255; white on black then mixes
  // to 128 per channel.
  const uint32_t under = outlineAlpha * (255 - textAlpha) / 255;
  const uint32_t alpha = textAlpha + under;
  if (alpha == 0) return 0;
  uint32_t mixed = 0;
  for (int shift : {0, 8, 16}) {
    const uint32_t t = (colour >> shift) & 0xFFu;
    const uint32_t o = (outlineColour >> shift) & 0xFFu;
    mixed |= ((t * textAlpha + o * under + alpha / 2) / alpha) << shift;
  }
  return (alpha << 24) | mixed;
}
}  // namespace

std::vector<uint32_t> outlinedTrayIconPixels(const GreyPicture& picture, InkBox ink, int32_t size,
                                             uint32_t colour, uint32_t outlineColour) {
  const std::vector<uint32_t> text = trayIconPixels(picture, ink, size, colour);
  std::vector<uint32_t> icon(text.size(), 0);
  for (int32_t y = 0; y < size; ++y) {
    for (int32_t x = 0; x < size; ++x) {
      uint32_t outline = 0;
      for (int32_t dy = -TrayOutlineWidth; dy <= TrayOutlineWidth; ++dy) {
        for (int32_t dx = -TrayOutlineWidth; dx <= TrayOutlineWidth; ++dx) {
          const int32_t nx = x + dx;
          const int32_t ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= size || ny >= size) continue;
          // Neighbours are read from text, not from icon; reading the pixels being written would
          // let the outline spread across the picture.
          outline = std::max(outline, alphaOf(text[static_cast<size_t>(ny) * size + nx]));
        }
      }
      const size_t i = static_cast<size_t>(y) * size + x;
      icon[i] = overOutline(colour, alphaOf(text[i]), outlineColour, outline);
    }
  }
  return icon;
}

int32_t condensedFontWidth(int32_t averageWidth, int32_t inkWidth, int32_t room) {
  if (averageWidth <= 0 || inkWidth <= room || room <= 0) return 0;
  // The product is taken in 64 bits so that it cannot overflow. With averageWidth 10 and ink 20, a
  // room of 16 gives 8, which is accepted; a room of 9 gives 4, less than half, so the result is
  // 0.
  const int32_t narrowed = static_cast<int32_t>(static_cast<int64_t>(averageWidth) * room / inkWidth);
  return 2 * narrowed >= averageWidth ? narrowed : 0;
}

std::vector<uint8_t> trayIconMask(const std::vector<uint32_t>& pixels, int32_t size) {
  const int32_t rowBytes = maskRowBytes(size);
  std::vector<uint8_t> mask(static_cast<size_t>(rowBytes) * size, 0);
  for (int32_t y = 0; y < size; ++y) {
    for (int32_t x = 0; x < size; ++x) {
      if ((pixels[static_cast<size_t>(y) * size + x] >> 24) != 0) continue;
      // The leftmost pixel is the highest bit: x = 10 sets 0x20 in the row's second byte.
      mask[static_cast<size_t>(y) * rowBytes + x / 8] |= static_cast<uint8_t>(0x80u >> (x % 8));
    }
  }
  return mask;
}
