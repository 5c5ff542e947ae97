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

// Without the theme value the taskbar may be light or dark: white text with
// a black outline, one pixel of room kept for it on each side.
TEST(TrayPicture, TheTaskbarIsLightOnlyWhenTheThemeSaysOneAndUnknownWithoutTheValue) {
  struct Case {
    std::optional<uint32_t> value;
    TaskbarTheme theme;
    uint32_t colour;
    bool outlined;
  };
  const Case cases[] = {{std::nullopt, TaskbarTheme::Unknown, 0xFFFFFF, true},
                        {0u, TaskbarTheme::Dark, 0xFFFFFF, false},
                        {1u, TaskbarTheme::Light, 0x000000, false},
                        {2u, TaskbarTheme::Dark, 0xFFFFFF, false}};
  for (const Case& c : cases) {
    const TaskbarTheme theme = taskbarTheme(c.value);
    EXPECT_EQ(theme, c.theme) << c.value.value_or(99);
    EXPECT_EQ(trayTextColour(theme), c.colour) << c.value.value_or(99);
    EXPECT_EQ(trayTextOutlined(theme), c.outlined) << c.value.value_or(99);
    EXPECT_EQ(trayTextRoom(24, theme), c.outlined ? 22 : 24) << c.value.value_or(99);
  }
}

// A white stroke on a clear ground gets a black ring: every pixel next to the
// ink is black with the neighbour's coverage, the ink itself stays white
// where fully covered and turns grey over the ring where half covered.
TEST(TrayPicture, TheOutlineRingsTheInkInTheOutlineColour) {
  const GreyPicture p = pictureOf({"......", "..#...", "..#...", "......"});
  const std::vector<uint32_t> icon = outlinedTrayIconPixels(p, inkBox(p), 5, 0xFFFFFF, 0x000000);
  // The stroke, one column by two rows, lands in column 2, rows 1-2.
  for (int32_t y = 0; y < 5; ++y) {
    for (int32_t x = 0; x < 5; ++x) {
      const uint32_t pixel = icon[static_cast<size_t>(y) * 5 + x];
      const bool stroke = x == 2 && (y == 1 || y == 2);
      const bool ring = !stroke && x >= 1 && x <= 3 && y >= 0 && y <= 3;
      const uint32_t expected = stroke ? 0xFFFFFFFFu : ring ? 0xFF000000u : 0u;
      EXPECT_EQ(pixel, expected) << x << "," << y;
    }
  }
  const GreyPicture soft = pictureOf({"....", ".#5.", "...."});
  const std::vector<uint32_t> mixed = outlinedTrayIconPixels(soft, inkBox(soft), 4, 0xFFFFFF, 0);
  // Coverage 140 of white over the ring's full black: opaque, a mid grey.
  const uint32_t half = mixed[1 * 4 + 2];
  EXPECT_EQ(half >> 24, 255u);
  EXPECT_NEAR(static_cast<int>(half & 0xFF), 140, 1);
}

TEST(TrayPicture, TwoDigitsAreNarrowedToTheRoomButNotBelowHalfTheirWidth) {
  struct Case {
    int32_t average, ink, room, width;
  };
  const Case cases[] = {{10, 20, 24, 0},  // fits as drawn
                        {10, 24, 24, 0},  // exactly
                        {10, 30, 24, 8},  // narrowed to 24 / 30 of the width
                        {12, 24, 16, 8},  // two thirds
                        {10, 20, 10, 5},  // half: still allowed
                        {10, 21, 10, 0},  // below half: the height gives way
                        {0, 30, 24, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(condensedFontWidth(c.average, c.ink, c.room), c.width)
        << c.average << " " << c.ink << " " << c.room;
  }
}

TEST(TrayPicture, TheInkBoxHoldsEveryCoveredPixelAndFitsOnlyAwayFromTheBorder) {
  const GreyPicture p = pictureOf({"........", "....3#..", "...#9...", "........"});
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
  const GreyPicture p = pictureOf({"........", "........", "........", "....#4#.", "....1..."});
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
