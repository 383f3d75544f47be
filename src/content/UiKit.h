#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace content {

/// The building blocks of the game's screens, in one flat look: a dark navy panel with a
/// gold rim, round-cornered buttons in a few strong colours with white icons, bold
/// high-contrast labels. Sizes are canvas units of the 1280 x 720 reference layout;
/// touch targets are at least 96 units.
class UiKit {
 public:
  UiKit() = delete;

  // Palette.
  static constexpr rt::Color kNavy{0.106f, 0.157f, 0.220f, 1.0f};
  static constexpr rt::Color kCream{0.984f, 0.953f, 0.894f, 1.0f};
  static constexpr rt::Color kGold{1.0f, 0.800f, 0.200f, 1.0f};
  static constexpr rt::Color kGreen{0.310f, 0.690f, 0.337f, 1.0f};
  static constexpr rt::Color kOrange{0.941f, 0.533f, 0.243f, 1.0f};
  static constexpr rt::Color kBlue{0.239f, 0.498f, 0.851f, 1.0f};
  static constexpr rt::Color kRed{0.878f, 0.322f, 0.322f, 1.0f};
  static constexpr rt::Color kSlate{0.30f, 0.40f, 0.53f, 1.0f};
  static constexpr rt::Color kShade{0.04f, 0.07f, 0.12f, 0.72f};
  static constexpr rt::Color kTrack{0.08f, 0.12f, 0.19f, 0.9f};

  /// A widget of `size` whose centre sits at `position` from the point `anchor` of the
  /// parent's rectangle (0..1 on each axis).
  static rt::RectTransform& Widget(rt::Transform& parent, const std::string& name, rt::Vector2 anchor,
                                   rt::Vector2 position, rt::Vector2 size);
  /// A widget stretched over the whole parent.
  static rt::RectTransform& Fill(rt::Transform& parent, const std::string& name);
  /// A picture; an empty sprite name draws a plain rectangle of the colour.
  static rt::Image& Picture(rt::Transform& parent, const std::string& name, const std::string& sprite,
                            rt::Vector2 anchor, rt::Vector2 position, rt::Vector2 size,
                            rt::Color color = rt::Color::white());
  /// A bold label, centred in its rectangle unless told otherwise; it takes no touches.
  static rt::Text& Label(rt::Transform& parent, const std::string& name, const std::string& text, int fontSize,
                         rt::Vector2 anchor, rt::Vector2 position, rt::Vector2 size, rt::Color color = kCream,
                         rt::Text::Anchor alignment = rt::Text::Anchor::MiddleCenter);
  /// A bold label that shows the words of `key` in the player's language (Texts).
  static rt::Text& Label(rt::Transform& parent, const std::string& name, const rt::TextKey& key, int fontSize,
                         rt::Vector2 anchor, rt::Vector2 position, rt::Vector2 size, rt::Color color = kCream,
                         rt::Text::Anchor alignment = rt::Text::Anchor::MiddleCenter);
  /// Lets `label` shrink from its size down to `smallest` where its words would not fit: a
  /// figure that grows (a bigger number after upgrades) keeps to its line. 24, the smallest
  /// size of the game's type, is 12 pixels on the smallest phone screen.
  static rt::Text& Fit(rt::Text& label, int smallest = 24);
  /// A full-screen panel root: inactive panels are hidden by the menu, so it starts active.
  /// With `shade`, a dim layer over everything below that also swallows touches.
  static rt::GameObject& Screen(rt::Transform& parent, const std::string& name, bool shade);
  /// The framed panel picture, centred.
  static rt::Image& Frame(rt::Transform& parent, const std::string& name, rt::Vector2 position, rt::Vector2 size);
  /// A square button of `colour` with a white icon; `icon` is a sprite name.
  static rt::Button& IconButton(rt::Transform& parent, const std::string& name, const std::string& icon,
                                rt::Color colour, rt::Vector2 anchor, rt::Vector2 position, float size = 110.0f);
  /// A rounded button of `colour` with a bold white caption.
  static rt::Button& TextButton(rt::Transform& parent, const std::string& name, const std::string& caption,
                                int fontSize, rt::Color colour, rt::Vector2 anchor, rt::Vector2 position,
                                rt::Vector2 size);
  /// A rounded button whose caption shows the words of `key` in the player's language.
  static rt::Button& TextButton(rt::Transform& parent, const std::string& name, const rt::TextKey& key, int fontSize,
                                rt::Color colour, rt::Vector2 anchor, rt::Vector2 position, rt::Vector2 size);
  /// The caption of a button made by TextButton.
  static rt::Text* CaptionOf(rt::Button& button);
  /// Binds a click of `button` to `operation(target)`, through a handle: a click that
  /// arrives after the target is gone does nothing.
  template <class T, class Operation>
  static void Bind(rt::Button& button, T& target, Operation operation) {
    button.onClick.AddListener([handle = rt::Handle<T>(target), operation] {
      if (handle) operation(*handle);
    });
  }
  /// The icon picture of a button made by IconButton.
  static rt::Image* IconOf(rt::Button& button);
  /// A bar that shows a value 0..1 and cannot be dragged: a dark track with a filled
  /// picture of `colour`.
  static rt::Slider& Bar(rt::Transform& parent, const std::string& name, rt::Color colour, rt::Vector2 anchor,
                         rt::Vector2 position, rt::Vector2 size);
  /// A slider the player drags or taps: a track filled in `colour` up to a round knob, across
  /// the width of `size`, inside a touch area of its full height (96 units at least), so a
  /// finger anywhere along the row sets the value.
  static rt::Slider& DragSlider(rt::Transform& parent, const std::string& name, rt::Color colour, rt::Vector2 anchor,
                                rt::Vector2 position, rt::Vector2 size);
};

}  // namespace content
