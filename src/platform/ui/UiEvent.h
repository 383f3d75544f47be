#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace rt {

/// A list of handlers that a widget calls when something happens to it (a click, a new
/// value). Handlers run in the order they were added.
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  /// Adds a handler; the returned id removes it again.
  int AddListener(Listener listener) {
    entries_.push_back({nextId_, std::move(listener)});
    return nextId_++;
  }
  /// Removes the handler with this id; an unknown id changes nothing.
  void RemoveListener(int id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { entries_.clear(); }
  int listenerCount() const { return static_cast<int>(entries_.size()); }

  /// Calls every handler present when the call begins. A handler may add or remove handlers
  /// (or destroy the widget): the call walks a copy, so changes take effect next time.
  void Invoke(Args... args) const {
    std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot)
      if (e.listener) e.listener(args...);
  }

 private:
  struct Entry {
    int id;
    Listener listener;
  };
  std::vector<Entry> entries_;
  int nextId_ = 1;
};

}  // namespace rt
