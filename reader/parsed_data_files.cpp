#include "reader/parsed_data_files.h"

#include "reader/profile_values.h"

ParsedDataFiles::ParsedDataFiles(const DataFileBytes& bytes) {
  for (size_t i = 0; i < contents_.size(); ++i) {
    if (bytes.files[i]) contents_[i] = ProfileContent::parse(*bytes.files[i]);
  }
}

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
