/*
 * Checks the verdict on a running download, a pure function of elapsed time, bytes received,
 * expected size and limits. A table probes each limit at its edge, then a simulated slow download
 * runs against the shipped limits.
 */
#include "shell/rules/transfer_limits.h"

#include <gtest/gtest.h>

namespace {

TEST(TransferLimits, TrickleAndSilenceEndInBoundedTime) {
  // Deadline 120 s, grace 15 s, then 1,024 bytes per second: 20,480 bytes at 20 s. A size of -1 is
  // unknown. A slower transfer goes on only if its known size is due in time: 15,000 bytes in 30 s
  // put 40,000 at 80 s, but 70,000 at 140 s.
  const TransferLimits limits{120000, 15000, 1024};
  const struct {
    const char* what;
    int64_t elapsedMs, received, expected;
    TransferVerdict verdict;
  } cases[] = {
      {"silent, still in the grace period", 14999, 0, -1, TransferVerdict::Continue},
      {"silent after the grace period", 15000, 0, -1, TransferVerdict::TooSlow},
      {"a byte every 10 s after 20 s", 20000, 2, 30000, TransferVerdict::TooSlow},
      {"a byte every 10 s, size unknown", 20000, 2, -1, TransferVerdict::TooSlow},
      {"exactly the minimum rate", 20000, 20480, -1, TransferVerdict::Continue},
      {"just below it", 20000, 20479, -1, TransferVerdict::TooSlow},
      {"slow but due before the deadline", 30000, 15000, 40000, TransferVerdict::Continue},
      {"slow and due after the deadline", 30000, 15000, 70000, TransferVerdict::TooSlow},
      {"fast, past the deadline", 120000, 900000, 1000000, TransferVerdict::TooLong},
      {"a lying size below what arrived", 30000, 15000, 100, TransferVerdict::TooSlow},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(transferVerdict(c.elapsedMs, c.received, c.expected, limits), c.verdict) << c.what;
  }
}

TEST(TransferLimits, ThePackageCapFitsTheDeadlineAtTheMinimumRateOfTheShippedLimits) {
  // A package of the usual size (about 60 KB) over the slowest accepted line
  // is never cut.
  const int64_t usual = 60 * 1024;
  const int64_t ms = usual * 1000 / DataDownloadLimits.minBytesPerSecond;
  EXPECT_LT(ms, DataDownloadLimits.deadlineMs);
  for (int64_t t = 0; t <= ms; t += 1000) {
    // Steps of whole seconds keep this division exact, so got never rounds below the minimum rate.
    const int64_t got = t * DataDownloadLimits.minBytesPerSecond / 1000;
    EXPECT_EQ(transferVerdict(t, got, usual, DataDownloadLimits), TransferVerdict::Continue) << t;
  }
}

}  // namespace
