// The parts of the file seam that both platforms share.
#include "files/file_system.h"

#include <string>

namespace {
constexpr int64_t Megabyte = int64_t{1} << 20;

// The digits and minus sign are ASCII, so each char widens to one UTF-16 unit.
std::u16string numberText(int64_t n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}
}  // namespace

FileStep PlatformFileSystem::tooLarge(int64_t size) const {
  // Division drops the remainder: 300,000,000 bytes show as 286 MB.
  const std::u16string limit = numberText(readLimit_ / Megabyte) + u" MB " + what_ + u" may have";
  // read passes -1 when the bytes outgrow the limit while being read.
  if (size < 0) return {FileFault::TooLarge, u"it grew past the " + limit};
  return {FileFault::TooLarge, u"it has " + numberText(size / Megabyte) + u" MB, more than the " + limit};
}
