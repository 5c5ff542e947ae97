#include "shell/rules/tray_picture.h"

#include <gtest/gtest.h>

namespace {

// Rows of characters: '.' is 0, a digit d is coverage d * 28, '#' is 255.
GreyPicture pictureOf(std::initializer_list<const char*> rows) {
  GreyPicture p;
  for (const char* row : rows) {
    p.width = static_cast<int32_t>(std::char_traits<char>::length(row));
    ++p.height;
    for (const char* c = row; *c != '\0'; ++c) {
      p.pixels.push_back(*c == '.' ? 0 : *c == '#' ? 255 : static_cast<uint8_t>((*c - '0') * 28));
    }
  }
  return p;
}

TEST(TrayPicture, TheTaskbarIsLightOnlyWhenTheThemeSaysOne) {
  struct Case { std::optional<uint32_t> value; TaskbarTheme theme; uint32_t colour; };
  const Case cases[] = {{std::nullopt, TaskbarTheme::Dark, 0xFFFFFF},
                        {0u, TaskbarTheme::Dark, 0xFFFFFF},
                        {1u, TaskbarTheme::Light, 0x000000},
                        {2u, TaskbarTheme::Dark, 0xFFFFFF}};
  for (const Case& c : cases) {
    EXPECT_EQ(taskbarTheme(c.value), c.theme) << c.value.value_or(99);
    EXPECT_EQ(trayTextColour(taskbarTheme(c.value)), c.colour) << c.value.value_or(99);
  }
}

TEST(TrayPicture, TheInkBoxHoldsEveryCoveredPixelAndFitsOnlyAwayFromTheBorder) {
  const GreyPicture p = pictureOf({"........",
                                   "....3#..",
                                   "...#9...",
                                   "........"});
  const InkBox ink = inkBox(p);
  EXPECT_EQ(ink.left, 3);
  EXPECT_EQ(ink.top, 1);
  EXPECT_EQ(ink.right, 6);
  EXPECT_EQ(ink.bottom, 3);
  EXPECT_TRUE(inkFitsIcon(p, ink, 3));
  EXPECT_FALSE(inkFitsIcon(p, ink, 2));  // three columns wide
  const GreyPicture cut = pictureOf({"...#", "....", "...."});
  EXPECT_FALSE(inkFitsIcon(cut, inkBox(cut), 4));
  const GreyPicture blank = pictureOf({"...", "..."});
  EXPECT_TRUE(inkBox(blank).empty());
  EXPECT_FALSE(inkFitsIcon(blank, inkBox(blank), 3));
}

TEST(TrayPicture, TheIconHasTheInkCentredInTheColourWithTheCoverageAsAlpha) {
  const GreyPicture p = pictureOf({"........",
                                   "........",
                                   "........",
                                   "....#4#.",
                                   "....1..."});
  const std::vector<uint32_t> icon = trayIconPixels(p, inkBox(p), 5, 0x123456);
  // Three by two centred in five by five: columns 1-3, rows 1-2.
  std::vector<uint32_t> expected(25, 0);
  expected[1 * 5 + 1] = 0xFF123456;
  expected[1 * 5 + 2] = (112u << 24) | 0x123456;
  expected[1 * 5 + 3] = 0xFF123456;
  expected[2 * 5 + 1] = (28u << 24) | 0x123456;
  EXPECT_EQ(icon, expected);
}

TEST(TrayPicture, TheMaskMarksTheFullyTransparentPixelsInPaddedRows) {
  const int32_t size = 20;  // rows of 20 bits take four bytes
  std::vector<uint32_t> icon(size * size, 0);
  icon[0] = 0x01FFFFFF;              // barely covered: not transparent
  icon[1 * size + 9] = 0xFF000000;   // black ink is still ink
  icon[1 * size + 19] = 0x00FFFFFF;  // colour without alpha is transparent
  const std::vector<uint8_t> mask = trayIconMask(icon, size);
  ASSERT_EQ(mask.size(), 4u * size);
  EXPECT_EQ(mask[0], 0x7F);
  EXPECT_EQ(mask[1], 0xFF);
  EXPECT_EQ(mask[2], 0xF0);  // the four bits of the last pixels; padding stays clear
  EXPECT_EQ(mask[3], 0x00);
  EXPECT_EQ(mask[4 + 1], 0xBF);
  EXPECT_EQ(mask[4 + 2], 0xF0);
}

}  // namespace
