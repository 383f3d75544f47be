#pragma once

#include <optional>

namespace rt {
class Runtime;
}

namespace content {

/// Everything the game registers with a runtime at start (scenes, templates, layers) and
/// the scene a run starts in. Both the window and the headless runs go through here.
struct GameContent {
  static void Register(rt::Runtime& runtime);
  /// Loads the first scene: the level scene when it exists (at `level`, else level 1),
  /// otherwise the runtime's demo scene.
  static void Start(rt::Runtime& runtime, std::optional<int> level);
};

}  // namespace content
