/*
 * Maps a backend's finger ids to small pointer ids by linear search over a fixed array of slots.
 */
#include "platform/input/FingerSlots.h"

namespace rt {

int FingerSlots::Press(int64_t finger) {
  if (int id = Find(finger); id >= 0) return id;
  for (size_t i = 0; i < slots_.size(); ++i)
    if (!slots_[i].used) {
      slots_[i] = {true, finger};
      return static_cast<int>(i) + 1;
    }
  return -1;
}

int FingerSlots::Find(int64_t finger) const {
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].used && slots_[i].finger == finger) return static_cast<int>(i) + 1;
  return -1;
}

int FingerSlots::Release(int64_t finger) {
  const int id = Find(finger);
  // The old finger number stays in the slot, which is why Find also tests used.
  if (id >= 0) slots_[static_cast<size_t>(id - 1)].used = false;
  return id;
}

}  // namespace rt
