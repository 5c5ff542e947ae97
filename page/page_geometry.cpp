#include "page/page_geometry.h"

namespace {

// In the order the fonts are created. The face names are passed as these
// texts; face names match regardless of case.
constexpr FontRequest FontRequests[PageFontCount] = {
    {u"TAHOMA", 15, 7, 400},           // monthListFont
    {u"TAHOMA", 16, 0, 400},           // yearEditFont
    {u"Times New Roman", 16, 0, 400},  // linkFont
    {u"Times New Roman", 0, 0, 700},   // dayNumberFont
    {u"TAHOMA", 15, 0, 400},           // secondaryFont
    {u"TAHOMA", 22, 6, 700},           // hijriWeekdayFont
    {u"Courier New", 20, 9, 700},      // miladiFont
    {u"TAHOMA", 14, 0, 100},           // eventsFont
};

constexpr const char* FontNames[PageFontCount] = {"monthListFont", "yearEditFont",  "linkFont",
                                                  "dayNumberFont", "secondaryFont", "hijriWeekdayFont",
                                                  "miladiFont",    "eventsFont"};

int32_t fontIndex(PageFont font) {
  const int32_t i = static_cast<int32_t>(font);
  return i >= 0 && i < PageFontCount ? i : 0;
}

}  // namespace

const FontRequest& pageFontRequest(PageFont font) { return FontRequests[fontIndex(font)]; }

const char* pageFontName(PageFont font) { return FontNames[fontIndex(font)]; }
