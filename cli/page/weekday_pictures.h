// The weekday pictures 214 to 220 as embedded at build time from
// resources/, for the SVG of the page; empty when the build found none.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

struct WeekdayPicture {
  int32_t id;
  std::string_view bytes;  // the .bmp file
};

const std::vector<WeekdayPicture>& weekdayPictures();
