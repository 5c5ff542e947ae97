/*
 * Splits an update address into scheme, host, port and path, and refuses it with a user-readable
 * reason when a part is malformed. The text is consumed from the left: the scheme sets the default
 * port, the first slash ends the authority, and the authority is then split into host and port.
 * Plain http is judged last, because the loopback test needs the finished host without brackets.
 * The problem text is written only on failure.
 */
#include "updates/update_address.h"

#include <algorithm>

namespace {

constexpr uint16_t HttpsPort = 443;
constexpr uint16_t HttpPort = 80;
constexpr uint32_t MaxPort = 65535;

// Only text is folded to lower case, and only for ASCII letters, so prefix must be given in lower
// case or it can't match.
bool startsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char16_t c = text[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

bool isDigits(std::u16string_view text) {
  if (text.empty()) return false;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return false;
  }
  return true;
}

// Colons pass because an IPv6 host arrives here with its brackets already removed.
bool hostCharactersValid(std::u16string_view host) {
  for (char16_t c : host) {
    const bool ok = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                    c == u'.' || c == u'-' || c == u':';
    if (!ok) return false;
  }
  return !host.empty();
}

}  // namespace

bool isLoopbackHost(std::u16string_view host) {
  // The length test makes the prefix match exact, so "localhost.example" is refused.
  if (startsWithNoCase(host, u"localhost") && host.size() == 9) return true;
  if (host == u"::1") return true;
  if (!startsWithNoCase(host, u"127.")) return false;
  // Four decimal parts of at most 255.
  int parts = 0;
  size_t start = 0;
  // The <= gives a trailing dot one more round with an empty part, so "127.0.0.1." is refused.
  // After the last part, start is size + 1 and the loop ends.
  while (start <= host.size()) {
    const size_t end = std::min(host.find(u'.', start), host.size());
    const std::u16string_view part = host.substr(start, end - start);
    if (!isDigits(part) || part.size() > 3) return false;
    int value = 0;
    for (char16_t c : part) value = value * 10 + (c - u'0');
    if (value > 255) return false;
    ++parts;
    start = end + 1;
  }
  return parts == 4;
}

std::optional<UpdateAddress> parseUpdateAddress(std::u16string_view text, std::u16string& problem) {
  UpdateAddress a;
  a.port = HttpsPort;
  if (startsWithNoCase(text, u"https://")) {
    text.remove_prefix(8);
  } else if (startsWithNoCase(text, u"http://")) {
    a.secure = false;
    a.port = HttpPort;
    text.remove_prefix(7);
  } else {
    problem = u"The update address must start with https://.";
    return std::nullopt;
  }
  const size_t slash = text.find(u'/');
  std::u16string_view authority = text.substr(0, slash);
  a.path = slash == std::u16string_view::npos ? u"/" : std::u16string(text.substr(slash));
  // Only the authority is searched, so an @ in the path or query is allowed.
  if (authority.find(u'@') != std::u16string_view::npos) {
    problem = u"The update address must not hold a user name or password.";
    return std::nullopt;
  }
  std::u16string_view port;
  if (!authority.empty() && authority[0] == u'[') {
    const size_t close = authority.find(u']');
    if (close == std::u16string_view::npos) {
      problem = u"The update address has an unclosed [ in its host.";
      return std::nullopt;
    }
    // For "[::1]:8080", close is 4, so the host is the 3 characters "::1" and the port text is
    // "8080".
    a.host = std::u16string(authority.substr(1, close - 1));
    const std::u16string_view after = authority.substr(close + 1);
    if (!after.empty() && after[0] != u':') {
      problem = u"The update address has text after its host.";
      return std::nullopt;
    }
    if (!after.empty()) port = after.substr(1);
  } else {
    const size_t colon = authority.find(u':');
    a.host = std::u16string(authority.substr(0, colon));
    if (colon != std::u16string_view::npos) port = authority.substr(colon + 1);
    if (a.host.find(u':') != std::u16string::npos) a.host.clear();
  }
  if (!hostCharactersValid(a.host)) {
    problem = u"The update address names no valid host.";
    return std::nullopt;
  }
  // The back() test catches a colon with nothing after it: "host:" is refused instead of getting
  // the default port.
  if (!port.empty() || (authority.size() > 0 && authority.back() == u':')) {
    uint32_t value = 0;
    // Five digits give at most 99999, so value can't overflow before the range check.
    if (!isDigits(port) || port.size() > 5) {
      problem = u"The update address has an invalid port.";
      return std::nullopt;
    }
    for (char16_t c : port) value = value * 10 + static_cast<uint32_t>(c - u'0');
    if (value == 0 || value > MaxPort) {
      problem = u"The update address has an invalid port.";
      return std::nullopt;
    }
    a.port = static_cast<uint16_t>(value);
  }
  if (!a.secure && !isLoopbackHost(a.host)) {
    problem =
        u"The update address must use https:// (plain http is allowed only for this computer's "
        u"own loopback address).";
    return std::nullopt;
  }
  return a;
}
