// One GET over WinHTTP, with time-outs and a size cap, and no redirect to a
// plain http address.
#pragma once
#include <string>

#include "updates/update_address.h"

struct Download {
  bool ok = false;
  bool tooLarge = false;  // more than the cap arrived: nothing more is read
  std::string bytes;
  std::u16string problem;  // for the user when not ok
};

Download downloadFile(const UpdateAddress& address, size_t cap);
