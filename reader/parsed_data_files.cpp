/*
 * Answers reads of the data files from parses held in memory, one optional entry per DataFile. The
 * constructors fill the entries; a read then picks its file's entry, looks the name up and
 * converts the text found. An entry without a parse gives the fallback, an empty result or
 * untouched values.
 */
#include "reader/parsed_data_files.h"

#include <utility>
#include <vector>

#include "calendar/numerals_and_names.h"
#include "reader/profile_values.h"

ParsedDataFiles::ParsedDataFiles(const DataFileBytes& bytes, SectionReads reads) : reads_(reads) {
  for (size_t i = 0; i < contents_.size(); ++i) {
    if (bytes.files[i]) contents_[i] = ProfileContent::parse(*bytes.files[i]);
  }
}

ParsedDataFiles::ParsedDataFiles(Contents contents, SectionReads reads)
    : contents_(std::move(contents)), reads_(reads) {}

int32_t ParsedDataFiles::readInteger(DataFile file, std::u16string_view section, std::u16string_view key,
                                     int32_t fallback) {
  const std::optional<ProfileContent>& content = contentOf(file);
  if (!content) return fallback;
  return profileIntegerOf(content->find(section, key), fallback);
}

std::u16string ParsedDataFiles::readString(DataFile file, std::u16string_view section,
                                           std::u16string_view key) {
  const std::optional<ProfileContent>& content = contentOf(file);
  if (!content) return {};
  return profileStringOf(content->find(section, key));
}

std::vector<std::u16string> ParsedDataFiles::sectionNames(DataFile file) {
  const std::optional<ProfileContent>& content = contentOf(file);
  return content ? content->sectionNames() : std::vector<std::u16string>{};
}

std::vector<std::u16string> ParsedDataFiles::keyNames(DataFile file, std::u16string_view section) {
  const std::optional<ProfileContent>& content = contentOf(file);
  return content ? content->keyNames(section) : std::vector<std::u16string>{};
}

void ParsedDataFiles::doneWithSection(DataFile file, std::u16string_view section) {
  std::optional<ProfileContent>& content = contents_[static_cast<size_t>(file)];
  // A section given up reads as missing from then on, so the caller must need nothing more from
  // it; under Again the call changes nothing.
  if (content && reads_ == SectionReads::Once) content->forgetSection(section);
}

void ParsedDataFiles::readNumberedIntegers(DataFile file, std::u16string_view section, int32_t first,
                                           std::span<int32_t> values) {
  const std::optional<ProfileContent>& content = contentOf(file);
  if (!content) return;
  // A lookup finds the first of equal keys: a number takes its first key only.
  std::vector<bool> taken(values.size());
  content->forEachRecord(section, [&](std::u16string_view key, std::u16string_view value) {
    const std::optional<int32_t> number = numberOfItowText(key);
    if (!number) return;
    // Widened first, since the difference of two int32_t can overflow. With first 1 and three
    // values, key 3 lands at index 2 and key 4 is skipped.
    const int64_t i = int64_t{*number} - first;
    if (i < 0 || i >= static_cast<int64_t>(values.size()) || taken[static_cast<size_t>(i)]) return;
    taken[static_cast<size_t>(i)] = true;
    // The fallback is what the slot already holds, so an empty value leaves the caller's number;
    // the slot counts as taken all the same, and a later equal key cannot fill it.
    values[static_cast<size_t>(i)] = profileIntegerOf(value, values[static_cast<size_t>(i)]);
  });
}
