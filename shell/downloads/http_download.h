// One GET over WinHTTP, with time-outs and a size cap, and no redirect to a
// plain http address. It blocks, so the window runs it on a worker thread
// (shell/data_download.h); the watch carries the progress out and a
// request to stop in.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "updates/update_address.h"

struct Download {
  bool ok = false;
  bool tooLarge = false;  // more than the cap arrived: nothing more is read
  bool stopped = false;   // the watch asked it to stop
  std::string bytes;
  std::u16string problem;  // for the user when not ok
};

// Shared by the downloading thread and the window's.
struct TransferWatch {
  std::atomic<bool> stop{false};
  std::atomic<int64_t> received{0};
  std::atomic<int64_t> expected{-1};  // the announced length, -1 when unknown
};

Download downloadFile(const UpdateAddress& address, size_t cap, TransferWatch& watch);
