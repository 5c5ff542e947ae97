// The data files beside the program, calendar.ini and events.ini, and the
// user's own occasions (a personal events.ini), read as profile (INI) files.
// Lookups go through one reader interface so that the core runs with the
// project's own reader everywhere, and on Windows optionally with the
// platform's profile functions.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

enum class DataFile { Calendar, Events, Personal };
inline constexpr int DataFileCount = 3;

// File name of each data file as it stands beside the executable (the
// personal file has the same name in the user's own folder).
constexpr std::u16string_view dataFileName(DataFile file) {
  return file == DataFile::Calendar ? u"calendar.ini" : u"events.ini";
}

// The full path of the personal occasions file; empty (the default) means
// there is none. The program folder lookup of the shipped files is not
// affected.
const std::u16string& personalFilePath();
void setPersonalFilePath(std::u16string path);

// Values of string keys are cut to this many UTF-16 units (an 80-unit buffer).
inline constexpr std::size_t MaxProfileValueLength = 79;
// Integer lookups read at most this many units of a value (a 30-unit buffer).
inline constexpr std::size_t MaxProfileIntegerLength = 29;

class DataFileReader {
 public:
  virtual ~DataFileReader() = default;
  // The integer of key in section, or fallback when file, section or key is missing.
  virtual int32_t readInteger(DataFile file, std::u16string_view section,
                              std::u16string_view key, int32_t fallback) = 0;
  // The value of key in section, at most 79 units; empty when missing.
  virtual std::u16string readString(DataFile file, std::u16string_view section,
                                    std::u16string_view key) = 0;
  // Changes whenever what the file holds may have changed, so that values
  // derived from the file can be kept until then.
  virtual uint64_t generation(DataFile file) = 0;
  // False for a reader whose every lookup is a new generation: tables read
  // ahead from its files would be read again at every use, so none are.
  virtual bool keepsGenerations() const { return true; }
  // True for a reader that calls announceDataFileChange() whenever one of its
  // generations changes, before its next lookup: values derived from its
  // files are then checked against dataFileRevision() alone.
  virtual bool announcesChanges() const { return false; }
  // Looks at the files again (size and modification time); called once per
  // message or paint, never per lookup.
  virtual void refresh() = 0;
  // False only when the file is known to be absent or unreadable, so that a
  // caller can skip its lookups (the personal file is mostly absent).
  virtual bool mayHoldValues(DataFile) { return true; }
};

// Called by a reader whose generation has changed (see announcesChanges()).
void announceDataFileChange();
