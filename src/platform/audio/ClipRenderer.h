#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace rt {

/// Makes clips' samples on a thread of its own, so the game thread never waits for a
/// synthesised sound. Work is done in the order it was asked for, clips hurried first (in the
/// order they were hurried); each result is handed to the game thread through the MainThreadQueue, so it
/// arrives at the start of a frame. Destroying the renderer drops the work that waits (releasing
/// what it holds), then waits for the piece in hand, and delivers nothing more.
class ClipRenderer {
 public:
  /// Makes the samples; runs on the worker, so it may use only what it holds.
  using MakeSamples = std::function<std::vector<float>()>;
  /// Told on the game thread: the clip and its samples.
  using Deliver = std::function<void(const std::shared_ptr<AudioClip>& clip, std::vector<float> samples)>;

  explicit ClipRenderer(Deliver deliver);
  ~ClipRenderer();
  ClipRenderer(const ClipRenderer&) = delete;
  ClipRenderer& operator=(const ClipRenderer&) = delete;

  /// Queues the making of a pending clip's samples. Game thread.
  void Render(std::shared_ptr<AudioClip> clip, MakeSamples make);
  /// Moves the clip's work, if it still waits, ahead of all work not hurried.
  void Hurry(const AudioClip& clip);
  /// Clips whose work has not been handed over yet (waiting or in hand).
  std::size_t unfinished() const;

 private:
  struct Job {
    std::shared_ptr<AudioClip> clip;
    MakeSamples make;
  };

  void Work();

  // How far below the game thread the worker runs (Linux niceness: about a tenth of a shared core).
  static constexpr int kNiceness = 10;

  Deliver deliver_;
  // Lets a delivery posted by the worker tell whether this renderer still exists when the game
  // thread runs it.
  std::shared_ptr<char> alive_ = std::make_shared<char>();
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::size_t hurried_ = 0;  // the first jobs_, moved there by Hurry
  std::size_t inHand_ = 0;
  bool stopping_ = false;
  std::thread worker_;  // last: started once everything above is made
};

}  // namespace rt
