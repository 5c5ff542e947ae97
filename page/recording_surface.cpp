/*
 * Collects the page's drawing calls as RecordedOp entries and later turns the entries into text
 * lines. The surfaces handed out by obtain and the control entries from recordControls all append
 * to the recorder's one list, so the list keeps the order of the calls. Selecting a font, colour
 * or alignment adds no entry; the current values are copied into each text entry instead.
 * Formatting waits until lines or listing asks each entry for its line.
 */
#include "page/recording_surface.h"

#include "calendar/numerals_and_names.h"
#include "page/page_geometry.h"
#include "text/utf8.h"

namespace {

// Writes into a list it does not own, so the recorder must outlive it. Font, colour, alignment and
// pen belong to the surface and start afresh with each one.
class RecordingSurface final : public DrawingSurface {
 public:
  // The entry is made on construction, so even a surface on which nothing is drawn appears in the
  // listing.
  explicit RecordingSurface(std::vector<RecordedOp>& ops) : ops_(ops) {
    ops_.emplace_back(RecordedOp::Surface);
  }
  void selectFont(PageFont font) override { font_ = font; }
  void setTextColour(Colour colour) override { colour_ = colour; }
  void setTransparentBackground() override {}
  void setTextAlign(TextAlign align) override { align_ = align; }
  void drawText(int32_t x, int32_t y, std::u16string_view text) override {
    RecordedOp op(RecordedOp::Text);
    op.a = x;
    op.b = y;
    op.colour = colour_;
    op.font = font_;
    op.align = align_;
    // The view is only borrowed for the call; the entry needs its own copy.
    op.text.assign(text);
    ops_.push_back(std::move(op));
  }
  void roundRect(int32_t left, int32_t top, int32_t right, int32_t bottom,
                 std::optional<Colour> fill) override {
    RecordedOp op(RecordedOp::RoundRect);
    op.a = left;
    op.b = top;
    op.c = right;
    op.d = bottom;
    // A black fill and no fill store the same colour, so this flag alone tells line() whether the
    // colour is the fill or the outline.
    op.filled = fill.has_value();
    op.colour = fill.value_or(TextBlack);
    ops_.push_back(std::move(op));
  }
  void andBitmap(int32_t bitmapId, int32_t x, int32_t y, int32_t w, int32_t h) override {
    RecordedOp op(RecordedOp::Bitmap);
    // The id takes the first field, which moves x and y one field on and leaves the height to e.
    op.a = bitmapId;
    op.b = x;
    op.c = y;
    op.d = w;
    op.e = h;
    ops_.push_back(std::move(op));
  }
  void moveTo(int32_t x, int32_t y) override {
    penX_ = x;
    penY_ = y;
  }
  void lineTo(int32_t x, int32_t y) override {
    RecordedOp op(RecordedOp::Line);
    op.a = penX_;
    op.b = penY_;
    op.c = x;
    op.d = y;
    op.colour = TextBlack;
    ops_.push_back(std::move(op));
    // The end becomes the next start: from 0,0, lineTo(10, 0) and lineTo(10, 5) record 0 0 10 0
    // and 10 0 10 5.
    moveTo(x, y);
  }
  TextMetrics textMetrics() override { return metrics_; }
  void setMetrics(TextMetrics m) { metrics_ = m; }

 private:
  std::vector<RecordedOp>& ops_;
  std::optional<PageFont> font_;
  Colour colour_ = TextBlack;
  TextAlign align_ = TextAlign::Left;
  int32_t penX_ = 0;
  int32_t penY_ = 0;
  TextMetrics metrics_ = RecordingMetrics;
};

// "#RRGGBB"; written by hand, since the C library's formatter would add
// tens of kilobytes to Velmora.exe for this one line.
std::string hexColour(Colour c) {
  constexpr char HexDigits[] = "0123456789ABCDEF";
  std::string text = "#";
  // Red is the lowest byte, so 0x0000FF gives "#FF0000".
  for (const int shift : {0, 8, 16}) {
    const unsigned byte = (c >> shift) & 0xFF;
    text.push_back(HexDigits[byte >> 4]);
    text.push_back(HexDigits[byte & 0xF]);
  }
  return text;
}

std::string quoted(std::u16string_view text) {
  std::string out = "\"";
  // Escaping after the conversion works because the bytes of a multi-byte UTF-8 character are all
  // 0x80 or above and cannot equal a quote or backslash.
  for (const char c : toUtf8(text)) {
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

// Each number brings its own leading space, so the result follows a keyword directly: {3, -4}
// gives " 3 -4".
std::string numbers(std::initializer_list<int32_t> values) {
  std::string out;
  for (const int32_t v : values) {
    out.push_back(' ');
    out += std::to_string(v);
  }
  return out;
}

const char* monthListName(CalendarMode list) {
  return list == ModeMiladi ? "miladiMonthList" : list == ModeHijri ? "hijriMonthList" : "jalaliMonthList";
}

}  // namespace

std::string RecordedOp::line() const {
  switch (kind) {
    case Surface: return "surface";
    case Text:
      return "text" + numbers({a, b}) + " " + hexColour(colour) + " " +
             (font ? pageFontName(*font) : "default") + " " +
             (align == TextAlign::Left ? "left " : "right ") + quoted(text);
    case RoundRect:
      return "roundrect" + numbers({a, b, c, d}) + " " +
             (filled ? hexColour(colour) + " none" : "none " + hexColour(colour));
    case Bitmap: return "bitmap" + numbers({a, b, c, d, e}) + " and";
    case Line: return "line" + numbers({a, b, c, d}) + " " + hexColour(colour);
    case YearText: return "control yearEdit " + quoted(text);
    case MonthSelection:
      return std::string("control ") + monthListName(list) + " select " + std::to_string(a);
  }
  return {};
}

std::unique_ptr<DrawingSurface> PageRecorder::obtain() {
  auto surface = std::make_unique<RecordingSurface>(ops);
  // The metrics are copied here, so a later change to them reaches only surfaces obtained
  // afterwards.
  surface->setMetrics(metrics);
  return surface;
}

void PageRecorder::recordControls(CalendarMode mode, const ShownMonth& shown) {
  RecordedOp year(RecordedOp::YearText);
  year.text = shown.yearText;
  ops.push_back(std::move(year));
  RecordedOp month(RecordedOp::MonthSelection);
  month.list = mode;
  month.a = shown.monthIndex;
  ops.push_back(std::move(month));
}

std::vector<std::string> PageRecorder::lines() const {
  std::vector<std::string> out;
  out.reserve(ops.size());
  for (const RecordedOp& op : ops) out.push_back(op.line());
  return out;
}

std::string PageRecorder::listing() const {
  std::string out;
  for (const RecordedOp& op : ops) {
    out += op.line();
    out.push_back('\n');
  }
  return out;
}
