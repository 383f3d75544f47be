#pragma once

#include "platform/core/TemplateRegistry.h"

namespace content {

/// The interface templates of the level.
class UiTemplates {
 public:
  /// The floating text: a bold label pinned over a world point that rises, fades and
  /// deactivates itself one second after each activation, back to the pool.
  static constexpr const char* kFloatingText = "FloatingText";
  /// Copies the level's pool preloads: enough for a volley of hits and the coins of a few
  /// deaths on screen at once before the ring takes over the oldest.
  static constexpr int kFloatingTextPoolSize = 24;
  /// Font size of a text asked for at the default size (-1).
  static constexpr int kFloatingTextFontSize = 30;
  /// Seconds a floating text shows.
  static constexpr float kFloatingTextLifetime = 1.0f;

  /// Registers kFloatingText.
  static void Register(rt::TemplateRegistry& templates);
};

}  // namespace content
