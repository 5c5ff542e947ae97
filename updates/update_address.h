// The address "Update Calendar Data..." downloads from: https, or plain http
// for a loopback host only (the tests' local server), since the package is
// checked by its signature but the user's request should not travel in the
// clear to another machine.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct UpdateAddress {
  bool secure = true;   // https
  std::u16string host;  // without brackets for IPv6
  uint16_t port = 443;
  std::u16string path;  // from the first '/' on, with any query
};

// The parts of an address, or nothing with the reason in problem.
std::optional<UpdateAddress> parseUpdateAddress(std::u16string_view text, std::u16string& problem);
// "localhost", 127.x.x.x or ::1.
bool isLoopbackHost(std::u16string_view host);
