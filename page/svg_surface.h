// A surface that writes the page as a standalone SVG document: texts placed
// by their top-left (or top-right) corner, the fonts' faces with fallbacks
// for Arabic script, the weekday pictures embedded where their images are
// known and drawn as text in their place otherwise.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "page/drawing_surface.h"

class SvgPage final : public SurfaceProvider {
 public:
  // Metrics every surface answers (no font is measured).
  TextMetrics metrics{7, 16, 3, 0};
  // Data URIs of resource bitmaps by id ("data:image/bmp;base64,...").
  std::map<int32_t, std::string> bitmaps;

  std::unique_ptr<DrawingSurface> obtain() override;
  // The whole document, width x height pixels on the page background.
  std::string document(int32_t width, int32_t height) const;

  std::string body;  // the elements drawn so far
};

// Base64 of a byte string, for data URIs.
std::string base64(std::string_view bytes);
