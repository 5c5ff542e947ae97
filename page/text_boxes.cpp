/*
 * Wraps each surface obtained from the inner provider in one that measures a text with the inner
 * surface, appends its box to a vector the caller owns, and then forwards the call. All surfaces
 * from one provider append to the same vectors, so the boxes stand in drawing order across
 * surfaces and the vectors must outlive them. firstOverlap can then search the finished list pair
 * by pair.
 */
#include "page/text_boxes.h"

namespace {

// ASCII, Arabic-Indic and Persian digits only.
bool isNumber(std::u16string_view text) {
  for (char16_t c : text) {
    const bool digit =
        (c >= u'0' && c <= u'9') || (c >= u'\u0660' && c <= u'\u0669') || (c >= u'\u06F0' && c <= u'\u06F9');
    if (!digit) return false;
  }
  // The loop lets an empty text through, so emptiness is tested here; such a text is no number and
  // its box keeps the descent.
  return !text.empty();
}

class TextBoxSurface final : public DrawingSurface {
 public:
  TextBoxSurface(std::unique_ptr<DrawingSurface> inner, std::vector<TextBox>& boxes,
                 std::vector<TextBox>* fills)
      : inner_(std::move(inner)), boxes_(boxes), fills_(fills) {}
  void selectFont(PageFont font) override { inner_->selectFont(font); }
  void setTextColour(Colour colour) override { inner_->setTextColour(colour); }
  void setTransparentBackground() override { inner_->setTransparentBackground(); }
  void setTextAlign(TextAlign align) override {
    align_ = align;
    inner_->setTextAlign(align);
  }
  void drawText(int32_t x, int32_t y, std::u16string_view text) override {
    const int32_t width = inner_->textWidth(text);
    // With right alignment x is the box's right edge: x 100 and width 30 give left 70 and right
    // 100.
    const int32_t left = align_ == TextAlign::Right ? x - width : x;
    const TextMetrics metrics = inner_->textMetrics();
    // With y 10, height 16, internal leading 3 and descent 4, a number's box runs from 13 to 22,
    // other text's from 13 to 26.
    const int32_t bottom = y + metrics.height - (isNumber(text) ? metrics.descent : 0);
    boxes_.push_back({left, y + metrics.internalLeading, left + width, bottom, std::u16string(text)});
    inner_->drawText(x, y, text);
  }
  void roundRect(int32_t left, int32_t top, int32_t right, int32_t bottom,
                 std::optional<Colour> fill) override {
    if (fill && fills_ != nullptr) fills_->push_back({left, top, right, bottom, {}});
    inner_->roundRect(left, top, right, bottom, fill);
  }
  void andBitmap(int32_t bitmapId, int32_t x, int32_t y, int32_t w, int32_t h) override {
    inner_->andBitmap(bitmapId, x, y, w, h);
  }
  void moveTo(int32_t x, int32_t y) override { inner_->moveTo(x, y); }
  void lineTo(int32_t x, int32_t y) override { inner_->lineTo(x, y); }
  TextMetrics textMetrics() override { return inner_->textMetrics(); }
  int32_t textWidth(std::u16string_view text) override { return inner_->textWidth(text); }
  bool placesTextByExtent() const override { return inner_->placesTextByExtent(); }
  bool measuresTextWidths() const override { return inner_->measuresTextWidths(); }

 private:
  std::unique_ptr<DrawingSurface> inner_;
  std::vector<TextBox>& boxes_;
  std::vector<TextBox>* fills_;
  TextAlign align_ = TextAlign::Left;
};

}  // namespace

bool textBoxesOverlap(const TextBox& a, const TextBox& b) {
  // The right and bottom edges are left out, since the same text drawn again in bold may come out
  // wider.
  const bool sameText = a.text == b.text && a.left == b.left && a.top == b.top;
  const bool apart = a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
  return !sameText && !apart;
}

// Compares every pair once, so the time grows with the square of the count; the lower index comes
// first in the result.
std::optional<std::pair<size_t, size_t>> firstOverlap(const std::vector<TextBox>& boxes) {
  for (size_t i = 0; i < boxes.size(); ++i) {
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      if (textBoxesOverlap(boxes[i], boxes[j])) return std::make_pair(i, j);
    }
  }
  return std::nullopt;
}

std::unique_ptr<DrawingSurface> TextBoxProvider::obtain() {
  return std::make_unique<TextBoxSurface>(inner_.obtain(), boxes_, fills_);
}
