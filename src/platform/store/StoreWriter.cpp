#include "platform/store/StoreWriter.h"

#include <algorithm>

namespace rt {

using Clock = std::chrono::steady_clock;

void StoreWriter::Batch::Merge(Batch&& later) {
  if (later.cleared) {
    *this = std::move(later);
    return;
  }
  for (auto& [key, value] : later.changes) changes.insert_or_assign(key, std::move(value));
}

StoreWriter::StoreWriter(Mode mode, CommitFunction commit, BackupFunction backup, std::string path)
    : mode_(mode), commit_(std::move(commit)), backup_(std::move(backup)), path_(std::move(path)) {
  if (mode_ == Mode::Background) thread_ = std::thread([this] { Run(); });
}

StoreWriter::~StoreWriter() { Close(); }

void StoreWriter::Close() {
  {
    std::unique_lock lock(mutex_);
    if (closed_) return;
    closed_ = true;
    stop_ = true;
    if (mode_ == Mode::AtFrameEnd) Work(lock, /*force=*/true);
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  bool lost = false;
  {
    std::lock_guard lock(mutex_);
    lost = std::any_of(queue_.begin(), queue_.end(), [](const Item& item) { return !item.backup; });
  }
  if (lost) Post(LogLevel::Error, "Store: changes that could not be saved to '" + path_ + "' are lost");
  DrainLog();
}

void StoreWriter::Hand(Batch batch) {
  if (batch.empty()) return;
  {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) oldest_ = Clock::now();
    // Joins the last batch not yet taken: one commit for both, in the same order.
    if (!queue_.empty() && !queue_.back().backup) {
      queue_.back().batch.Merge(std::move(batch));
      queue_.back().seq = ++handed_;
    } else {
      queue_.push_back(Item{std::move(batch), false, false, ++handed_});
    }
    lastBatch_ = handed_;
  }
  if (mode_ == Mode::Background) wake_.notify_one();
  DrainLog();
}

void StoreWriter::AskBackup(bool erased) {
  {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) oldest_ = Clock::now();
    queue_.push_back(Item{{}, true, erased, ++handed_});
  }
  if (mode_ == Mode::Background) wake_.notify_one();
}

bool StoreWriter::Sync() {
  uint64_t target = 0;
  {
    std::lock_guard lock(mutex_);
    target = lastBatch_;
  }
  return Wait(target, /*backups=*/false);
}

bool StoreWriter::Settle() {
  uint64_t target = 0;
  {
    std::lock_guard lock(mutex_);
    target = handed_;
  }
  const bool written = Wait(target, /*backups=*/true);
  return written;
}

StoreWriter::Ticket StoreWriter::Hurry() {
  Ticket ticket;
  {
    std::lock_guard lock(mutex_);
    ticket = {lastBatch_, started_};
    if (lastBatch_ > finished_) {
      hurryTo_ = lastBatch_;
      hurryBegun_ = started_;
    }
  }
  if (mode_ == Mode::Background) wake_.notify_one();
  DrainLog();
  return ticket;
}

StoreWriter::Progress StoreWriter::ProgressOf(const Ticket& ticket) const {
  std::lock_guard lock(mutex_);
  if (finished_ >= ticket.seq) return Progress::Written;
  // A commit begun before the Hurry may not have held its changes: only a later one tells.
  if (failing_ && attempts_ > ticket.begun) return Progress::Failed;
  return Progress::Writing;
}

bool StoreWriter::Wait(uint64_t target, bool /*backups*/) {
  bool ok = true;
  {
    std::unique_lock lock(mutex_);
    if (finished_ < target) {
      const Clock::time_point start = Clock::now();
      ++counters_.waits;
      if (mode_ == Mode::AtFrameEnd) {
        Work(lock, /*force=*/true);
      } else {
        // A commit already under way when the wait began may have been handed the failing disk
        // before it healed: only one begun from now on tells whether the changes can be written.
        const int64_t tried = started_;
        ++urgent_;
        wake_.notify_one();
        done_.wait(lock, [&] { return finished_ >= target || (failing_ && attempts_ > tried); });
        --urgent_;
      }
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      counters_.longestWaitMs = std::max(counters_.longestWaitMs, ms);
    }
    ok = finished_ >= target;
  }
  DrainLog();
  return ok;
}

void StoreWriter::AfterFrame() {
  if (mode_ == Mode::AtFrameEnd) {
    std::unique_lock lock(mutex_);
    if (!queue_.empty() && Due(Clock::now())) Work(lock, /*force=*/Hurried());
  }
  DrainLog();
}

bool StoreWriter::failing() const {
  std::lock_guard lock(mutex_);
  return failing_;
}

StoreWriter::Counters StoreWriter::counters() const {
  std::lock_guard lock(mutex_);
  return counters_;
}

void StoreWriter::Post(LogLevel level, std::string text) {
  std::lock_guard lock(mutex_);
  log_.emplace_back(level, std::move(text));
}

// A backup goes as soon as the changes before it are in; changes wait for others to join them.
bool StoreWriter::Due(Clock::time_point now) const {
  return urgent_ > 0 || Hurried() || stop_ || (!queue_.empty() && queue_.front().backup) || now >= oldest_ + kGather;
}

void StoreWriter::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    if (stop_) {
      Work(lock, /*force=*/true);
      return;
    }
    if (queue_.empty()) {
      wake_.wait(lock);
      continue;
    }
    // A commit that failed is tried again when more is handed or someone waits for it (or
    // hurries it).
    if (failing_ && handed_ <= triedUpTo_ && urgent_ == 0 && !Hurried()) {
      wake_.wait(lock);
      continue;
    }
    if (!Due(Clock::now())) {
      wake_.wait_until(lock, oldest_ + kGather);
      continue;
    }
    Work(lock, /*force=*/urgent_ > 0 || Hurried());
  }
}

bool StoreWriter::Work(std::unique_lock<std::mutex>& lock, bool force) {
  while (!queue_.empty()) {
    if (!force && !Due(Clock::now())) break;
    if (queue_.front().backup) {
      Item item = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      backup_(item.erased);
      lock.lock();
      ++counters_.backups;
      finished_ = std::max(finished_, item.seq);
      done_.notify_all();
      continue;
    }
    if (failing_ && !force && handed_ <= triedUpTo_) break;
    // Every batch up to the next backup goes into one commit.
    Item item = std::move(queue_.front());
    queue_.pop_front();
    while (!queue_.empty() && !queue_.front().backup) {
      item.batch.Merge(std::move(queue_.front().batch));
      item.seq = queue_.front().seq;
      queue_.pop_front();
    }
    const int64_t attempt = ++started_;
    const uint64_t handedBefore = handed_;
    lock.unlock();
    std::string cause;
    const bool committed = commit_(item.batch, &cause);
    lock.lock();
    attempts_ = attempt;
    if (!committed) {
      if (!failing_) {
        log_.emplace_back(LogLevel::Error, "Store: cannot save progress to '" + path_ + "' (" + cause +
                                               "); it is kept in memory and saved with the next change that can be");
      }
      failing_ = true;
      // What was handed while this commit ran has not met the disk yet: it is tried when it can be.
      triedUpTo_ = handedBefore;
      // Back in front, so later changes still land on top of it.
      if (!queue_.empty() && !queue_.front().backup) {
        item.batch.Merge(std::move(queue_.front().batch));
        item.seq = queue_.front().seq;
        queue_.pop_front();
      }
      queue_.push_front(std::move(item));
      done_.notify_all();
      return false;
    }
    ++counters_.commits;
    finished_ = std::max(finished_, item.seq);
    if (failing_) log_.emplace_back(LogLevel::Info, "Store: progress is saved to '" + path_ + "' again");
    failing_ = false;
    // What was handed during the commit gathers more before its own.
    oldest_ = Clock::now();
    done_.notify_all();
  }
  return true;
}

void StoreWriter::DrainLog() {
  std::vector<std::pair<LogLevel, std::string>> lines;
  {
    std::lock_guard lock(mutex_);
    lines.swap(log_);
  }
  for (const auto& [level, text] : lines) Log::Write(level, text);
}

}  // namespace rt
