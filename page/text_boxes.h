// The boxes of the texts a page draws, as the surface below measures them,
// and the first two that overlap. The window's test hook and the tests use
// them to show that no drawn text covers another.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "page/drawing_surface.h"

struct TextBox {
  int32_t left, top, right, bottom;  // right and bottom exclusive
  std::u16string text;
};

// Two boxes overlap when they share a pixel, unless they are the same text
// at the same place: the page draws some texts twice on purpose (a red day
// over its black one, today's number bold).
bool textBoxesOverlap(const TextBox& a, const TextBox& b);
// The first pair that overlaps, by their indices.
std::optional<std::pair<size_t, size_t>> firstOverlap(const std::vector<TextBox>& boxes);

// Hands out the inner provider's surfaces with every drawn text's box added
// to boxes; the drawing itself goes on unchanged. A box is the text's
// measured width by its font's height less the internal leading (the room
// for marks above the letters) and, for a number, less the descent (digits
// stand on the baseline): the page's lines are set that tightly at 96 DPI.
// Filled round rectangles (the panel behind the grid) go to fills when
// given, as boxes without text.
class TextBoxProvider final : public SurfaceProvider {
 public:
  TextBoxProvider(SurfaceProvider& inner, std::vector<TextBox>& boxes, std::vector<TextBox>* fills = nullptr)
      : inner_(inner), boxes_(boxes), fills_(fills) {}
  std::unique_ptr<DrawingSurface> obtain() override;

 private:
  SurfaceProvider& inner_;
  std::vector<TextBox>& boxes_;
  std::vector<TextBox>* fills_;
};
