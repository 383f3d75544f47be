#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Log.h"

namespace rt {

/// Takes a store's changes from the game thread and writes them to the file on a thread of its
/// own, so no frame waits for the disk: changes handed within a short while of each other go
/// into one commit, in the order they were handed; a backup asked for between changes copies
/// the file as of the changes before it. Where there are no threads (a web build), the same work
/// is done at the end of a frame instead (AfterFrame), and whatever must be durable at once is
/// written on the spot.
///
/// The game thread hands and asks; only the writer touches the file. What the writer has to
/// say is logged on the game thread (the log is the game thread's), at the next call.
class StoreWriter {
 public:
  using Value = std::variant<int, float, std::string>;
  /// Changes to write in one commit: each key's last value (nullopt: deleted), after clearing
  /// every key when `cleared`.
  struct Batch {
    std::map<std::string, std::optional<Value>> changes;
    bool cleared = false;

    bool empty() const { return !cleared && changes.empty(); }
    /// Adds later changes on top: the result writes the state both would have reached.
    void Merge(Batch&& later);
  };

  enum class Mode {
    Background,  // a writer thread
    AtFrameEnd,  // no threads: AfterFrame does the work
  };
  /// Background where the platform has threads.
  static constexpr Mode kDefaultMode =
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
      Mode::AtFrameEnd;
#else
      Mode::Background;
#endif

  /// How long changes wait for more to join their commit: coins picked up in play are in the
  /// file well within a second.
  static constexpr std::chrono::milliseconds kGather{250};

  /// What the writer has done, for benchmarks and the frame report.
  struct Counters {
    int64_t commits = 0;
    int64_t backups = 0;
    /// Times the game thread waited for the writer (a purchase, a reset, a level end, closing).
    int64_t waits = 0;
    double longestWaitMs = 0.0;
  };

  /// Writes a batch to the file in one commit; false (with the cause) when the file did not
  /// take it. Runs on the writer.
  using CommitFunction = std::function<bool(const Batch&, std::string* cause)>;
  /// Copies the file to its backup (`erased`: values were erased on purpose before it). Runs
  /// on the writer; reports through Post.
  using BackupFunction = std::function<void(bool erased)>;

  StoreWriter(Mode mode, CommitFunction commit, BackupFunction backup, std::string path);
  /// Close, when not done yet.
  ~StoreWriter();
  /// Writes everything handed (trying a failing commit once more), then stops; says what is
  /// lost when the file would not take it.
  void Close();
  StoreWriter(const StoreWriter&) = delete;
  StoreWriter& operator=(const StoreWriter&) = delete;

  /// Hands changes over; the game thread goes on at once.
  void Hand(Batch batch);
  /// Asks for a backup of the file as of the changes handed so far.
  void AskBackup(bool erased);
  /// Waits until every change handed so far is in the file. False when the file could not take
  /// them (they are kept and tried again with the next change).
  bool Sync();
  /// Sync, and waits for the backups asked for too. False when a commit failed.
  bool Settle();

  /// Where changes asked to go at once (Hurry) stand.
  enum class Progress {
    Writing,  // on their way: not in the file yet, and no commit of them has failed
    Written,  // in the file
    Failed,   // a commit of them met a disk that would not take them (they are kept and tried again)
  };
  /// Changes handed before a Hurry, and the commits begun by then.
  struct Ticket {
    uint64_t seq = 0;
    int64_t begun = 0;
  };
  /// Asks for every change handed so far to be written at once, without waiting for more to
  /// join their commit, and returns without waiting for it: ProgressOf tells when it is done.
  Ticket Hurry();
  Progress ProgressOf(const Ticket& ticket) const;
  /// End of a frame: the due work where there is no thread; what the writer had to say is logged.
  void AfterFrame();

  /// The last commit failed and a later one has not succeeded yet.
  bool failing() const;
  Counters counters() const;

  /// A line for the game thread's log (any thread may post).
  void Post(LogLevel level, std::string text);

 private:
  struct Item {
    Batch batch;
    bool backup = false;
    bool erased = false;
    uint64_t seq = 0;
  };

  void Run();
  // Does the work that is due (all of it when `force`), the lock held on entry and exit.
  // False when a commit failed in this call.
  bool Work(std::unique_lock<std::mutex>& lock, bool force);
  bool Due(std::chrono::steady_clock::time_point now) const;
  // A Hurry whose changes no commit begun after it has tried yet.
  bool Hurried() const { return hurryTo_ > finished_ && attempts_ <= hurryBegun_; }
  bool Wait(uint64_t seq, bool backups);
  void DrainLog();

  const Mode mode_;
  CommitFunction commit_;
  BackupFunction backup_;
  std::string path_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::deque<Item> queue_;
  uint64_t handed_ = 0;     // seq of the last item handed
  uint64_t lastBatch_ = 0;  // seq of the last batch of changes handed
  uint64_t finished_ = 0;   // seq of the last item written (or done, for a backup)
  uint64_t triedUpTo_ = 0;  // handed_ as of the last failed commit: tried again when more comes
  int64_t started_ = 0;     // commits begun
  int64_t attempts_ = 0;    // commits tried to their end (the number of the last one)
  int urgent_ = 0;          // callers waiting
  uint64_t hurryTo_ = 0;    // seq of the last batch a Hurry asked for
  int64_t hurryBegun_ = 0;  // commits begun as of that Hurry
  bool stop_ = false;
  bool closed_ = false;
  bool failing_ = false;
  std::chrono::steady_clock::time_point oldest_{};
  Counters counters_;
  std::vector<std::pair<LogLevel, std::string>> log_;
  std::thread thread_;
};

}  // namespace rt
