#include "platform/audio/ClipRenderer.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <utility>

#include "platform/core/MainThreadQueue.h"

namespace rt {

ClipRenderer::ClipRenderer(Deliver deliver) : deliver_(std::move(deliver)), worker_([this] { Work(); }) {}

ClipRenderer::~ClipRenderer() {
  std::deque<Job> dropped;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    dropped.swap(jobs_);
  }
  wake_.notify_all();
  // The waiting work is let go before the wait for the piece in hand, so what it holds (its
  // clips, what its calls captured) is released now, not once that piece is done.
  dropped.clear();
  worker_.join();
}

void ClipRenderer::Render(std::shared_ptr<AudioClip> clip, MakeSamples make) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back({std::move(clip), std::move(make)});
  }
  wake_.notify_one();
}

void ClipRenderer::Hurry(const AudioClip& clip) {
  std::lock_guard lock(mutex_);
  const auto notHurried = jobs_.begin() + static_cast<std::ptrdiff_t>(hurried_);
  auto it = std::find_if(notHurried, jobs_.end(), [&](const Job& job) { return job.clip.get() == &clip; });
  if (it == jobs_.end()) return;  // hurried already, in hand or done
  Job job = std::move(*it);
  jobs_.erase(it);
  jobs_.insert(jobs_.begin() + static_cast<std::ptrdiff_t>(hurried_), std::move(job));
  ++hurried_;
}

std::size_t ClipRenderer::unfinished() const {
  std::lock_guard lock(mutex_);
  return jobs_.size() + inHand_;
}

void ClipRenderer::Work() {
#if defined(__linux__)
  // Below the game thread: where both share one core, the frames go first and the sounds are
  // made in what time is left.
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kNiceness);
#endif
  // A new thread may have taken the core from the game thread that started it: give it back.
  std::this_thread::yield();
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
      if (hurried_ > 0) --hurried_;
      ++inHand_;
    }
    // The clip itself is not touched here: it belongs to the game thread until delivery.
    std::vector<float> samples = job.make();
    std::weak_ptr<char> alive = alive_;
    MainThreadQueue::Post([this, alive, clip = std::move(job.clip), samples = std::move(samples)]() mutable {
      if (alive.expired()) return;
      {
        std::lock_guard lock(mutex_);
        --inHand_;
      }
      deliver_(clip, std::move(samples));
    });
  }
}

}  // namespace rt
