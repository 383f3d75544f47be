#pragma once

namespace rt {
class Runtime;
}

namespace content {

/// The runtime's own small scene: a sprite, a text, a button that changes the text when
/// clicked, and a slider. It shows that drawing and touches work, before and beside the game.
struct DemoScene {
  static constexpr const char* kName = "Demo";
  static void Register(rt::Runtime& runtime);
  /// Text of the label before and after the first click.
  static constexpr const char* kStartText = "Click the button";
  static constexpr const char* kClickedText = "Clicked!";
};

}  // namespace content
