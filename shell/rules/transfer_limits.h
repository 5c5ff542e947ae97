// How long a download of calendar data may take: a whole-transfer deadline
// and, after a grace period for the connection and the first bytes, a
// minimum average rate, so that a server that trickles or falls silent
// ends the download in bounded time instead of holding it for minutes.
#pragma once
#include <cstdint>

struct TransferLimits {
  int64_t deadlineMs = 120000;       // the whole transfer, from the request on
  int64_t graceMs = 20000;           // before the rate counts: longer than WinHTTP's own wait for an answer
  int64_t minBytesPerSecond = 1024;  // averaged since the request
};

inline constexpr TransferLimits DataDownloadLimits{};

enum class TransferVerdict { Continue, TooSlow, TooLong };

// expectedBytes (-1 when the server did not say) lets a transfer that is
// on course to finish within the deadline go on below the rate.
constexpr TransferVerdict transferVerdict(int64_t elapsedMs, int64_t receivedBytes, int64_t expectedBytes,
                                          const TransferLimits& limits) {
  if (elapsedMs >= limits.deadlineMs) return TransferVerdict::TooLong;
  if (elapsedMs < limits.graceMs) return TransferVerdict::Continue;
  const bool belowRate = receivedBytes * 1000 < limits.minBytesPerSecond * elapsedMs;
  if (!belowRate) return TransferVerdict::Continue;
  // Below the rate but the rest would still arrive in time at the rate so far.
  if (expectedBytes > 0 && receivedBytes > 0 && expectedBytes >= receivedBytes) {
    const int64_t projectedMs = elapsedMs * expectedBytes / receivedBytes;
    if (projectedMs < limits.deadlineMs) return TransferVerdict::Continue;
  }
  return TransferVerdict::TooSlow;
}
