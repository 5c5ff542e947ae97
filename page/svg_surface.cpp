/*
 * Writes the page's drawing calls as SVG elements and wraps them into a complete document.
 * Surfaces from obtain append to the page's one body string, so later elements paint over earlier
 * ones. Each surface keeps its own font, colour, alignment and pen, and drawText writes the first
 * three into every text element. Drawing has to come before document, which copies the body as it
 * stands at that moment.
 */
#include "page/svg_surface.h"

#include "calendar/numerals_and_names.h"
#include "page/page_geometry.h"
#include "text/utf8.h"

namespace {

// Follows the chosen family in every font list, for viewers whose first font is absent or has no
// Arabic letters.
constexpr const char* ArabicScriptFallback = "'Noto Sans Arabic', 'DejaVu Sans', sans-serif";

struct SvgFont {
  const char* family;
  int32_t sizeCentipixels;  // CSS pixels x 100: the em of a GDI cell height
  int32_t charWidth;        // a width of its own asked for by the font, else 0
  int weight;
};

// A GDI height is the cell height (about 1.2 em in Tahoma, 1.1 em in the
// others, kept as whole hundredths of a pixel); height 0 stands for the
// platform's default of 16 pixels. A font
// that asks for a character width gets its texts fitted to that width per
// character, as the narrowed GDI font would draw them.
SvgFont svgFont(std::optional<PageFont> font) {
  if (!font) return {"Tahoma", 1300, 0, 700};
  const FontRequest& r = pageFontRequest(*font);
  const std::u16string_view face = r.face;
  const int32_t height = r.height == 0 ? 16 : r.height;
  // The factor is the em as a percentage of the cell height, so the product is already in
  // hundredths of a pixel: height 20 gives 20 * 90 = 1800, which is 18 pixels.
  if (face == u"Times New Roman") {
    return {"'Times New Roman', 'Liberation Serif', 'DejaVu Serif', serif", height * 90, r.width, r.weight};
  }
  if (face == u"Courier New") {
    return {"'Courier New', 'Liberation Mono', 'DejaVu Sans Mono', monospace", height * 88, r.width,
            r.weight};
  }
  // Any other face is written as Tahoma.
  return {"Tahoma", height * 83, r.width, r.weight};
}

// "#RRGGBB" of a GDI colour (0x00BBGGRR).
std::string hexColour(Colour c) {
  constexpr std::string_view HexDigits = "0123456789ABCDEF";
  std::string text = "#";
  // The shifts run from the low byte up because red is lowest: 0x000080FF gives "#FF8000".
  for (const int shift : {0, 8, 16}) {
    const uint32_t channel = (c >> shift) & 0xFF;
    text += HexDigits[channel >> 4];
    text += HexDigits[channel & 0xF];
  }
  return text;
}

std::string escaped(std::u16string_view text) {
  std::string out;
  // Bytes can be tested singly, since no byte of a multi-byte UTF-8 character falls in the ASCII
  // range of the four marks.
  for (const char c : toUtf8(text)) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '"') out += "&quot;";
    else out.push_back(c);
  }
  return out;
}

// Texts with Arabic-script letters are laid out right to left; digits alone
// are not.
bool hasArabicLetters(std::u16string_view text) {
  for (const char16_t c : text) {
    // Both digit ranges lie inside the block 0x0600 to 0x06FF tested below, so they must be
    // excepted first, or a plain day number would count as right-to-left text.
    const bool digit = (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9);
    if (!digit && ((c >= 0x0600 && c <= 0x06FF) || (c >= 0xFB50 && c <= 0xFEFF))) return true;
  }
  return false;
}

// The parts are only views. Temporaries such as std::to_string results may be passed, as they live
// until the calling statement ends.
void append(std::string& out, std::initializer_list<std::string_view> parts) {
  for (const std::string_view part : parts) out.append(part);
}

// n / 100 in decimal, without trailing zeros (1245 "12.45", 1320 "13.2",
// 1300 "13", -50 "-0.5").
std::string centiText(int64_t n) {
  // Negating as unsigned keeps the most negative value defined, where a signed negation would
  // overflow.
  const uint64_t magnitude = n < 0 ? 0u - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  std::string text;
  if (n < 0) text += '-';
  text += std::to_string(magnitude / 100);
  const auto hundredths = static_cast<int>(magnitude % 100);
  // The tenths digit is written even when it is 0, so 1205 gives "12.05"; a final 0 is dropped, so
  // 1210 gives "12.1".
  if (hundredths != 0) {
    text += '.';
    text += static_cast<char>('0' + hundredths / 10);
    if (hundredths % 10 != 0) text += static_cast<char>('0' + hundredths % 10);
  }
  return text;
}

// The middle of pixel n, n + 0.5, where a one-pixel pen draws.
std::string pixelMiddle(int32_t n) { return centiText(int64_t{n} * 100 + 50); }

// The Persian weekday names of bitmaps 214 (Friday) to 220 (Saturday).
constexpr std::u16string_view WeekdayPictureNames[7] = {u"جمعه",   u"پنجشنبه", u"چهارشنبه", u"سه شنبه",
                                                        u"دوشنبه", u"یکشنبه",  u"شنبه"};

// Holds references to the page and its body, so the page must outlive the surface.
class SvgSurface final : public DrawingSurface {
 public:
  SvgSurface(const SvgPage& page, std::string& body) : page_(page), body_(body) {}
  void selectFont(PageFont font) override { font_ = font; }
  void setTextColour(Colour colour) override { colour_ = colour; }
  // SVG text paints no background of its own, so there is nothing to switch off.
  void setTransparentBackground() override {}
  void setTextAlign(TextAlign align) override { align_ = align; }
  void drawText(int32_t x, int32_t y, std::u16string_view text) override {
    if (text.empty()) return;
    const SvgFont f = svgFont(font_);
    const bool rtl = hasArabicLetters(text);
    // x is the left or right end of the text by alignment, while SVG anchors by reading direction.
    // Left-aligned digits and right-aligned Arabic letters therefore both use "start", and the two
    // mixed cases use "end".
    const bool right = align_ == TextAlign::Right;
    // In right-to-left text "start" is the right end.
    const std::string_view anchor = right == rtl ? "start" : "end";
    // The width counts UTF-16 units: a font asking for 5 per character fits a text of four units
    // into 20.
    const std::string fitted =
        f.charWidth > 0 ? " textLength=\"" + std::to_string(f.charWidth * static_cast<int32_t>(text.size())) +
                              "\" lengthAdjust=\"spacingAndGlyphs\""
                        : std::string();
    // y is the top of the text, not its baseline; the style rule in document makes that hold.
    append(body_, {"<text transform=\"translate(",
                   std::to_string(x),
                   ",",
                   std::to_string(y),
                   ")",
                   "\"",
                   fitted,
                   " font-family=\"",
                   f.family,
                   ", ",
                   ArabicScriptFallback,
                   "\" font-size=\"",
                   centiText(f.sizeCentipixels),
                   "\" font-weight=\"",
                   std::to_string(f.weight),
                   "\" fill=\"",
                   hexColour(colour_),
                   "\"",
                   rtl ? " direction=\"rtl\"" : "",
                   " text-anchor=\"",
                   anchor,
                   "\">",
                   escaped(text),
                   "</text>\n"});
  }
  void roundRect(int32_t left, int32_t top, int32_t right, int32_t bottom,
                 std::optional<Colour> fill) override {
    // Right and bottom are exclusive. With left 10 and right 60 a filled box is 50 wide from 10,
    // while an outline runs from 10.5 for 49 to 59.5, the middle of the last pixel inside.
    const int32_t w = right - left;
    const int32_t h = bottom - top;
    if (fill) {
      body_ += "<rect x=\"" + std::to_string(left) + "\" y=\"" + std::to_string(top) + "\" width=\"" +
               std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" rx=\"5\" fill=\"" +
               hexColour(*fill) + "\"/>\n";
    } else {
      // The one-pixel pen runs inside the right and bottom edges.
      body_ += "<rect x=\"" + pixelMiddle(left) + "\" y=\"" + pixelMiddle(top) + "\" width=\"" +
               std::to_string(w - 1) + "\" height=\"" + std::to_string(h - 1) +
               "\" rx=\"5\" fill=\"none\" stroke=\"#000000\" stroke-width=\"1\"/>\n";
    }
  }
  void andBitmap(int32_t bitmapId, int32_t x, int32_t y, int32_t w, int32_t h) override {
    // A picture supplied by the page wins. It is placed in a nested frame of w by h that crops it
    // rather than scaling it.
    const auto found = page_.bitmaps.find(bitmapId);
    const std::string at = "x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"";
    const std::string size = "width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\"";
    if (found != page_.bitmaps.end()) {
      // Multiplying the colours is the AND of black-and-white pictures.
      body_ += "<svg " + at + " " + size + " overflow=\"hidden\"><image x=\"0\" y=\"0\" href=\"" +
               found->second + "\" style=\"mix-blend-mode:multiply\" image-rendering=\"pixelated\"/></svg>\n";
      return;
    }
    const int32_t index = bitmapId - FirstWeekdayBitmap;
    // Without a picture only the seven weekday ids have a substitute text; any other id draws
    // nothing, which also keeps the index within the name table.
    if (index < 0 || index > 6) return;
    body_ += "<text x=\"" + std::to_string(x + w / 2) + "\" y=\"" + std::to_string(y + h / 2) +
             "\" dominant-baseline=\"central\" text-anchor=\"middle\" direction=\"rtl\" "
             "font-family=\"Tahoma, " +
             std::string(ArabicScriptFallback) + "\" font-size=\"11\" font-weight=\"700\" fill=\"#000000\">" +
             escaped(WeekdayPictureNames[index]) + "</text>\n";
  }
  void moveTo(int32_t x, int32_t y) override {
    penX_ = x;
    penY_ = y;
  }
  void lineTo(int32_t x, int32_t y) override {
    // Through pixel middles a straight one-pixel line fills exactly one row or column instead of
    // blurring over two. The stroke is black whatever text colour is set.
    body_ += "<line x1=\"" + pixelMiddle(penX_) + "\" y1=\"" + pixelMiddle(penY_) + "\" x2=\"" +
             pixelMiddle(x) + "\" y2=\"" + pixelMiddle(y) + "\" stroke=\"#000000\" stroke-width=\"1\"/>\n";
    // Moves the pen along, so that successive calls draw a connected line.
    moveTo(x, y);
  }
  // Read from the page at each call and the same for every font, so nothing is measured here.
  TextMetrics textMetrics() override { return page_.metrics; }

 private:
  const SvgPage& page_;
  std::string& body_;
  std::optional<PageFont> font_;
  Colour colour_ = TextBlack;
  TextAlign align_ = TextAlign::Left;
  int32_t penX_ = 0;
  int32_t penY_ = 0;
};

}  // namespace

std::unique_ptr<DrawingSurface> SvgPage::obtain() { return std::make_unique<SvgSurface>(*this, body); }

// The view box equals the size, so one drawing unit is one CSS pixel. The background rectangle
// comes before the body, since it would otherwise cover the drawing.
std::string SvgPage::document(int32_t width, int32_t height) const {
  const std::string w = std::to_string(width);
  const std::string h = std::to_string(height);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h +
         "\">\n"
         "<style>text { dominant-baseline: text-before-edge; white-space: pre; }</style>\n"
         "<rect width=\"" +
         w + "\" height=\"" + h + "\" fill=\"" + hexColour(PageBackgroundColour) + "\"/>\n" + body +
         "</svg>\n";
}

// Encodes bytes as padded Base64, taking three bytes at a time as a 24-bit number and writing it
// as four 6-bit characters. Empty input gives an empty string.
std::string base64(std::string_view bytes) {
  static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // The cast to uint8_t comes first because char may be signed, and a byte above 0x7F would then
    // spread its sign over the higher bits.
    uint32_t v = static_cast<uint8_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 1])) << 8;
    if (i + 2 < bytes.size()) v |= static_cast<uint8_t>(bytes[i + 2]);
    out.push_back(Alphabet[(v >> 18) & 63]);
    out.push_back(Alphabet[(v >> 12) & 63]);
    // Padding stands in for absent bytes: the single byte 0x4D gives the values 19 and 16, hence
    // "TQ==".
    out.push_back(i + 1 < bytes.size() ? Alphabet[(v >> 6) & 63] : '=');
    out.push_back(i + 2 < bytes.size() ? Alphabet[v & 63] : '=');
  }
  return out;
}
