// Lengths, pictures and font requests at 120, 144 and 192 DPI; exact at 96.
#include <gtest/gtest.h>

#include "page/page_geometry.h"
#include "page/page_scale.h"

namespace {

TEST(PageScale, LengthsScaleRoundedAndAreExactAt96) {
  struct Case {
    int32_t v, dpi, scaled;
  };
  // Halves go up for positive lengths: 10 at 120 DPI is 12.5 and becomes 13, while 5 is 6.25 and
  // becomes 6.
  const Case cases[] = {{393, 96, 393},  {-79, 96, -79},  {10, 120, 13}, {5, 120, 6},
                        {509, 144, 764}, {-20, 144, -30}, {7, 144, 11},  {393, 192, 786}};
  for (const Case& c : cases) {
    EXPECT_EQ(scaleLength(c.v, c.dpi), c.scaled) << c.v << " at " << c.dpi;
  }
  for (int32_t dpi : {96, 120, 144, 168, 192, 288}) {
    // The way back must round too: 1 at 120 DPI becomes 1, and 1 * 96 / 120 = 0.8 has to return as
    // 1.
    for (int32_t v : {0, 1, 7, 16, 29, 393, 509}) {
      EXPECT_EQ(unscaleLength(scaleLength(v, dpi), dpi), v) << v << " at " << dpi;
    }
  }
}

TEST(PageScale, PicturesUseTheLargestSizeNotAboveTheNeededOne) {
  struct Case {
    int32_t dpi, id, percent;
  };
  // The pairs sit on both sides of each step: 125 percent begins at 96 * 1.25 = 120 DPI, so 119
  // still takes the 100 percent picture. Above 192 DPI the 200 percent picture stays in use.
  const Case cases[] = {{96, 214, 100},   {119, 214, 100},  {120, 1214, 125}, {143, 1214, 125},
                        {144, 2214, 150}, {167, 2214, 150}, {168, 3214, 175}, {191, 3214, 175},
                        {192, 4214, 200}, {288, 4214, 200}};
  for (const Case& c : cases) {
    const ScaledPicture p = scaledPicture(214, c.dpi);
    EXPECT_EQ(p.resourceId, c.id) << c.dpi;
    EXPECT_EQ(p.percent, c.percent) << c.dpi;
  }
}

TEST(PageScale, FontRequestsGrowAndTheDefaultHeightBecomesExplicit) {
  const FontRequest& day = pageFontRequest(PageFont::DayNumberFont);  // height 0
  const FontRequest& miladi = pageFontRequest(PageFont::MiladiFont);  // 20 x 9
  EXPECT_EQ(scaledFontRequest(day, 96).height, 0);
  // A height of 0 would stay 0 under any factor, so above 96 DPI a real height must replace it,
  // here 24.
  EXPECT_EQ(scaledFontRequest(day, 144).height, 24);
  EXPECT_EQ(scaledFontRequest(miladi, 96).height, 20);
  EXPECT_EQ(scaledFontRequest(miladi, 120).height, 25);
  // 9 * 1.25 = 11.25, rounded to 11.
  EXPECT_EQ(scaledFontRequest(miladi, 120).width, 11);
  EXPECT_EQ(scaledFontRequest(miladi, 192).width, 18);
  EXPECT_EQ(scaledFontRequest(miladi, 192).face, miladi.face);
  EXPECT_EQ(scaledFontRequest(miladi, 192).weight, miladi.weight);
}

}  // namespace
