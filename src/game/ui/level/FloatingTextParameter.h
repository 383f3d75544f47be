#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"

/// One request for a floating text, bundled: the words, where they appear relative to the
/// owner, their colour and their size.
struct FloatingTextParameter {
  std::string message = "MESSAGE";
  /// World units from the owner's position; the default is one unit above it.
  rt::Vector2 localTextOffset{0.0f, 1.0f};
  /// The runtime's standard yellow.
  rt::Color textColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
  /// -1: the label's default size.
  int fontSize = -1;
};
