// The data files beside the program, calendar.ini and events.ini, and the
// user's own occasions (a personal events.ini), read as profile (INI) files.
// Lookups go through one reader interface so that the data value is built
// with the project's own reader everywhere, and on Windows optionally with
// the platform's profile functions.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/numerals_and_names.h"

enum class DataFile { Calendar, Events, Personal };
inline constexpr int DataFileCount = 3;

// File name of each data file as it stands beside the executable (the
// personal file has the same name in the user's own folder).
constexpr std::u16string_view dataFileName(DataFile file) {
  return file == DataFile::Calendar ? u"calendar.ini" : u"events.ini";
}

// Values of string keys are cut to this many UTF-16 units (an 80-unit buffer).
inline constexpr std::size_t MaxProfileValueLength = 79;
// Integer lookups read at most this many units of a value (a 30-unit buffer).
inline constexpr std::size_t MaxProfileIntegerLength = 29;

class DataFileReader {
 public:
  virtual ~DataFileReader() = default;
  // The integer of key in section, or fallback when file, section or key is missing.
  virtual int32_t readInteger(DataFile file, std::u16string_view section, std::u16string_view key,
                              int32_t fallback) = 0;
  // The value of key in section, at most 79 units; empty when missing.
  virtual std::u16string readString(DataFile file, std::u16string_view section, std::u16string_view key) = 0;
  // The names of the file's sections that a lookup can find; none for a
  // missing file, so that a caller can skip its lookups.
  virtual std::vector<std::u16string> sectionNames(DataFile file) = 0;
  // The keys of section that a lookup can find, in file order.
  virtual std::vector<std::u16string> keyNames(DataFile file, std::u16string_view section) = 0;
  // The caller reads section no more: a reader that holds the file may give
  // up its memory, when it was made to be read once.
  virtual void doneWithSection(DataFile, std::u16string_view) {}
  // The integers of the numbered keys first to first + values.size() - 1 of
  // section, each key its number's own decimal text: values[i] becomes what
  // readInteger(file, section, itow(first + i), values[i]) returns. A reader
  // that holds the file overrides it with one pass over the section.
  virtual void readNumberedIntegers(DataFile file, std::u16string_view section, int32_t first,
                                    std::span<int32_t> values) {
    for (size_t i = 0; i < values.size(); ++i)
      values[i] = readInteger(file, section, itow(first + static_cast<int32_t>(i)), values[i]);
  }
};
