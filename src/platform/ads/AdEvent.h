#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace rt {

/// An event of an advertising service (an ad loaded, opened, closed, a reward earned). Its
/// handlers are added, removed and run on the game thread only: a service whose own code
/// answers on another thread hands each answer over with MainThreadQueue::Post, and raises
/// the event from the posted call. Handlers run in the order they were added.
template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;

  /// Adds a handler; the returned id removes it again.
  int Add(Handler handler) {
    entries_.push_back({nextId_, std::move(handler)});
    return nextId_++;
  }
  /// Removes the handler with this id; an unknown id changes nothing.
  void Remove(int id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }
  void Clear() { entries_.clear(); }
  int handlerCount() const { return static_cast<int>(entries_.size()); }

  /// Runs every handler present when the call begins. The call walks a copy, so a handler
  /// may add or remove handlers, or destroy the ad that owns this event.
  void Raise(Args... args) const {
    std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot)
      if (e.handler) e.handler(args...);
  }

 private:
  struct Entry {
    int id;
    Handler handler;
  };
  std::vector<Entry> entries_;
  int nextId_ = 1;
};

}  // namespace rt
