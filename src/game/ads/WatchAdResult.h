#pragma once

/// How a rewarded video of the video advertising service ended.
enum class WatchAdResult {
  Finished = 0,
  Failed = 1,
  Skipped = 2,
};
