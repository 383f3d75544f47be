#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

namespace rt {

/// Every existing instance of a class, in the order they were made. A component class that
/// is looked for every frame derives from InstanceList<Itself>, so the looking walks its own
/// few instances instead of searching every object of the scene with a type test of each of
/// their components (Runtime::FindObjectsOfType). An instance enters the list when it is
/// constructed and leaves it when it is deleted: a component is listed from its making to
/// its release at the end of the frame it was destroyed in, as the runtime's list of objects
/// lists it; the walker tests IsAlive and activeInHierarchy as it needs. Game thread only.
template <class T>
class InstanceList {
 public:
  /// Calls fn(T&) for each instance, the oldest first. fn must not make or delete any.
  template <class Fn>
  static void ForEach(Fn&& fn) {
    for (InstanceList* entry : Entries()) fn(static_cast<T&>(*entry));
  }
  static size_t count() { return Entries().size(); }

 protected:
  InstanceList() { Entries().push_back(this); }
  InstanceList(const InstanceList&) : InstanceList() {}
  InstanceList& operator=(const InstanceList&) { return *this; }
  ~InstanceList() {
    std::vector<InstanceList*>& entries = Entries();
    // The newest go first most often (a level's enemies and effects), so from the back.
    const auto found = std::find(entries.rbegin(), entries.rend(), this);
    if (found != entries.rend()) entries.erase(std::next(found).base());
  }

 private:
  static std::vector<InstanceList*>& Entries() {
    static std::vector<InstanceList*> entries;
    return entries;
  }
};

}  // namespace rt
