#pragma once

#include <string>

namespace rt {

/// A named value of an animator controller that game code sets and transitions read.
struct AnimatorParameter {
  enum class Kind { Trigger, Bool, Float, Int };

  /// Exact and case-sensitive.
  std::string name{};
  Kind kind = Kind::Trigger;
  /// The values an animator starts with and returns to when it is deactivated (the one
  /// matching `kind` counts). A trigger starts unset.
  bool defaultBool = false;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
};

}  // namespace rt
