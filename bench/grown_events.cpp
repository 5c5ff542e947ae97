/*
 * Builds the text of an events.ini in memory, spreading the occasions evenly over the sections,
 * then writes it to disk in one call.
 */
#include "grown_events.h"

#include <cstdio>

std::string grownEvents(int count) {
  const char* sections[] = {"01",  "02",  "03", "04", "05", "06", "07", "08", "09", "010", "011", "012", "21",
                            "22a", "22b", "23", "24", "25", "26", "27", "28", "29", "210", "211", "212"};
  constexpr int SectionCount = sizeof sections / sizeof sections[0];
  // Rounded up so that no remainder is lost: 26 occasions give 2 a section, and the last 12
  // sections are left with only their headers.
  const int perSection = (count + SectionCount - 1) / SectionCount;
  // "a family anniversary" in Persian: 20 letters, two bytes each in UTF-8.
  const std::string text =
      "\xD8\xB3\xD8\xA7\xD9\x84\xDA\xAF\xD8\xB1\xD8\xAF \xD8\xAE\xD8\xA7"
      "\xD9\x86\xD9\x88\xD8\xA7\xD8\xAF\xDA\xAF\xDB\x8C";
  std::string file = "\xEF\xBB\xBF";
  int written = 0;
  for (const char* section : sections) {
    file.append("[").append(section).append("]\r\n");
    for (int day = 1; day <= perSection && written < count; ++day, ++written) {
      file.append(std::to_string(day)).append("=").append(text).append(" ");
      file.append(std::to_string(written % 1000)).append(written % 7 == 0 ? ",1\r\n" : ",0\r\n");
    }
  }
  return file;
}

bool writeGrownEvents(const char* path) {
  const std::string file = grownEvents(MillionOccasions);
  FILE* out = std::fopen(path, "wb");
  if (out == nullptr) return false;
  const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
  // Closing comes first so that it happens even after a short write; it also flushes the buffer,
  // so its failure counts too.
  return std::fclose(out) == 0 && written;
}
