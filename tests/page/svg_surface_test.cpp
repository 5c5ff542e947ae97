// The numbers of the SVG page: colours, font sizes and the half-pixel places
// of one-pixel lines, as the page has always written them.
#include "page/svg_surface.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string drawn(void (*draw)(DrawingSurface&)) {
  SvgPage page;
  draw(*page.obtain());
  return page.body;
}

TEST(SvgSurface, ColoursAreSixHexDigitsInRedGreenBlueOrder) {
  const std::string body = drawn([](DrawingSurface& s) {
    s.roundRect(0, 0, 4, 4, rgb(0x0D, 0x14, 0x9E));
    s.roundRect(0, 0, 4, 4, rgb(0xFF, 0x00, 0xA0));
    s.roundRect(0, 0, 4, 4, rgb(0, 0, 0));
  });
  EXPECT_NE(body.find("fill=\"#0D149E\""), std::string::npos) << body;
  EXPECT_NE(body.find("fill=\"#FF00A0\""), std::string::npos) << body;
  EXPECT_NE(body.find("fill=\"#000000\""), std::string::npos) << body;
}

TEST(SvgSurface, FontSizesAreTheCellHeightsInHundredthsWithoutTrailingZeros) {
  struct Case {
    std::optional<PageFont> font;
    const char* size;
  };
  const Case cases[] = {
      {std::nullopt, "13"},                // the system font
      {PageFont::SecondaryFont, "12.45"},  // Tahoma 15: 0.83 em
      {PageFont::EventsFont, "11.62"},     // Tahoma 14
      {PageFont::LinkFont, "14.4"},        // Times New Roman 16: 0.9 em
      {PageFont::MiladiFont, "17.6"},      // Courier New 20: 0.88 em
  };
  for (const Case& c : cases) {
    SvgPage page;
    {
      const auto surface = page.obtain();
      if (c.font) surface->selectFont(*c.font);
      surface->drawText(1, 2, u"x");
    }
    EXPECT_NE(page.body.find("font-size=\"" + std::string(c.size) + "\""), std::string::npos) << page.body;
  }
}

TEST(SvgSurface, OnePixelLinesRunThroughThePixelsMiddles) {
  const std::string body = drawn([](DrawingSurface& s) {
    s.moveTo(-1, 0);
    s.lineTo(-3, 9999);
    s.roundRect(12, -20, 20, 30, std::nullopt);
  });
  EXPECT_NE(body.find("x1=\"-0.5\" y1=\"0.5\" x2=\"-2.5\" y2=\"9999.5\""), std::string::npos) << body;
  EXPECT_NE(body.find("<rect x=\"12.5\" y=\"-19.5\" width=\"7\" height=\"49\""), std::string::npos) << body;
}

}  // namespace
