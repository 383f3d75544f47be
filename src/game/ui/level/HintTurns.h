#pragma once

#include <vector>

#include "platform/core/Handle.h"

namespace rt {
class GameObject;
}

/// The hints of a level take turns, so no two crowd the field at once: each component that
/// shows a hint registers its object, and asks before it shows it; while another registered
/// hint is shown, it waits and asks again later.
class HintTurns {
 public:
  HintTurns() = delete;

  /// Adds a hint object to those that take turns (once is enough; gone objects drop out).
  static void Register(rt::GameObject& hint);
  /// True when no registered hint other than `hint` is shown (active in the hierarchy).
  static bool MayShow(const rt::GameObject& hint);

 private:
  static inline std::vector<rt::Handle<rt::GameObject>> hints_;
};
