/*
 * Builds screen parts in small steps: Widget makes a named object with its rectangle, and the
 * other builders put images, texts, buttons or sliders on such widgets and return the result for
 * further tuning. Pictures and labels refuse touches by default, so a press reaches the button
 * face, panel or touch area behind them. The child names "Caption" and "Icon" are a contract:
 * CaptionOf and IconOf find the parts by them, and the keyed TextButton relies on that.
 */
#include "content/UiKit.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace content {

// Both anchors are the same point, so sizeDelta is the plain size and does not follow the
// parent's. In a parent of 860 x 150, anchor {1, 0.5}, position {-80, -14} and size {130, 80} put
// the centre at x 780, y 61 from the lower left corner.
rt::RectTransform& UiKit::Widget(rt::Transform& parent, const std::string& name, rt::Vector2 anchor,
                                 rt::Vector2 position, rt::Vector2 size) {
  rt::GameObject& object = parent.gameObject().runtime().CreateObject(name, &parent);
  auto& rect = object.AddComponent<rt::RectTransform>();
  rect.anchorMin = rect.anchorMax = anchor;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return rect;
}

rt::RectTransform& UiKit::Fill(rt::Transform& parent, const std::string& name) {
  // The centre anchor and zero size are only placeholders that FillParent replaces.
  rt::RectTransform& rect = Widget(parent, name, {0.5f, 0.5f}, {0, 0}, {0, 0});
  rect.FillParent();
  return rect;
}

rt::Image& UiKit::Picture(rt::Transform& parent, const std::string& name, const std::string& sprite,
                          rt::Vector2 anchor, rt::Vector2 position, rt::Vector2 size, rt::Color color) {
  auto& image = Widget(parent, name, anchor, position, size).gameObject().AddComponent<rt::Image>();
  image.sprite = sprite;
  image.color = color;
  // Off, so an icon lying on a button does not catch the press meant for the face; Frame turns it
  // on again.
  image.raycastTarget = false;
  return image;
}

rt::Text& UiKit::Label(rt::Transform& parent, const std::string& name, const std::string& text, int fontSize,
                       rt::Vector2 anchor, rt::Vector2 position, rt::Vector2 size, rt::Color color,
                       rt::Text::Anchor alignment) {
  auto& label = Widget(parent, name, anchor, position, size).gameObject().AddComponent<rt::Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = color;
  label.alignment = alignment;
  label.bold = true;
  label.raycastTarget = false;
  return label;
}

rt::Text& UiKit::Label(rt::Transform& parent, const std::string& name, const rt::TextKey& key, int fontSize,
                       rt::Vector2 anchor, rt::Vector2 position, rt::Vector2 size, rt::Color color,
                       rt::Text::Anchor alignment) {
  // The explicit std::string picks the plain text overload, which does the layout; SetKey then
  // supplies the words.
  rt::Text& label = Label(parent, name, std::string(), fontSize, anchor, position, size, color, alignment);
  label.SetKey(key);
  return label;
}

// The present font size becomes the upper limit, so set it before calling, and no lower than
// `smallest`. A label made at 30 may then range from 30 down to 24.
rt::Text& UiKit::Fit(rt::Text& label, int smallest) {
  label.bestFit = true;
  label.maxFontSize = label.fontSize;
  label.minFontSize = smallest;
  return label;
}

rt::GameObject& UiKit::Screen(rt::Transform& parent, const std::string& name, bool shade) {
  rt::GameObject& root = Fill(parent, name).gameObject();
  if (shade) {
    // Added before the caller's own parts, so those lie over the shade and still get their
    // touches.
    auto& dim = Fill(root.transform(), "Shade").gameObject().AddComponent<rt::Image>();
    dim.color = kShade;
    dim.raycastTarget = true;
  }
  return root;
}

rt::Image& UiKit::Frame(rt::Transform& parent, const std::string& name, rt::Vector2 position, rt::Vector2 size) {
  rt::Image& frame = Picture(parent, name, "ui_panel", {0.5f, 0.5f}, position, size);
  // A panel takes the touches that miss its buttons, so nothing behind it reacts.
  frame.raycastTarget = true;
  return frame;
}

rt::Button& UiKit::IconButton(rt::Transform& parent, const std::string& name, const std::string& icon,
                              rt::Color colour, rt::Vector2 anchor, rt::Vector2 position, float size) {
  rt::RectTransform& rect = Widget(parent, name, anchor, position, {size, size});
  // Made directly rather than through Picture, which would switch off the touches the button
  // needs.
  auto& face = rect.gameObject().AddComponent<rt::Image>();
  face.sprite = "ui_button";
  face.color = colour;
  auto& button = rect.gameObject().AddComponent<rt::Button>();
  button.targetGraphic = &face;
  // The icon takes 55% of the face, 60.5 units on a button of 110, and sits 3 units above the
  // centre.
  Picture(rect.transform(), "Icon", icon, {0.5f, 0.5f}, {0, 3}, {size * 0.55f, size * 0.55f});
  return button;
}

rt::Button& UiKit::TextButton(rt::Transform& parent, const std::string& name, const std::string& caption,
                              int fontSize, rt::Color colour, rt::Vector2 anchor, rt::Vector2 position,
                              rt::Vector2 size) {
  rt::RectTransform& rect = Widget(parent, name, anchor, position, size);
  auto& face = rect.gameObject().AddComponent<rt::Image>();
  face.sprite = "ui_button";
  face.color = colour;
  auto& button = rect.gameObject().AddComponent<rt::Button>();
  button.targetGraphic = &face;
  // The caption keeps 8 units free at each side: a 130 x 80 button leaves it 114 x 72. Raised by
  // 3, it has 1 unit left above and 7 below.
  Label(rect.transform(), "Caption", caption, fontSize, {0.5f, 0.5f}, {0, 3}, {size.x - 16.0f, size.y - 8.0f},
        rt::Color::white());
  return button;
}

rt::Button& UiKit::TextButton(rt::Transform& parent, const std::string& name, const rt::TextKey& key, int fontSize,
                              rt::Color colour, rt::Vector2 anchor, rt::Vector2 position, rt::Vector2 size) {
  rt::Button& button = TextButton(parent, name, std::string(), fontSize, colour, anchor, position, size);
  if (rt::Text* caption = CaptionOf(button)) caption->SetKey(key);
  return button;
}

// Gives nullptr when there is no such child, as on a button fresh from IconButton, so check the
// result.
rt::Text* UiKit::CaptionOf(rt::Button& button) {
  rt::GameObject* caption = button.gameObject().FindChild("Caption");
  return caption ? caption->GetComponent<rt::Text>() : nullptr;
}

rt::Image* UiKit::IconOf(rt::Button& button) {
  rt::GameObject* icon = button.gameObject().FindChild("Icon");
  return icon ? icon->GetComponent<rt::Image>() : nullptr;
}

rt::Slider& UiKit::Bar(rt::Transform& parent, const std::string& name, rt::Color colour, rt::Vector2 anchor,
                       rt::Vector2 position, rt::Vector2 size) {
  rt::RectTransform& rect = Widget(parent, name, anchor, position, size);
  auto& track = rect.gameObject().AddComponent<rt::Image>();
  track.sprite = "ui_bar";
  track.color = kTrack;
  track.raycastTarget = false;
  rt::RectTransform& fillRect = Fill(rect.transform(), "Fill");
  auto& fill = fillRect.gameObject().AddComponent<rt::Image>();
  fill.sprite = "ui_bar";
  fill.color = colour;
  // The picture spans the whole track, and the Filled type lets it show only the part that matches
  // the value.
  fill.type = rt::Image::Type::Filled;
  fill.raycastTarget = false;
  auto& slider = rect.gameObject().AddComponent<rt::Slider>();
  slider.fillRect = &fillRect;
  slider.interactable = false;
  // A slider that is not interactable counts as disabled; without a transition that state leaves
  // the bar's look alone.
  slider.transition = rt::Selectable::Transition::None;
  return slider;
}

rt::Slider& UiKit::DragSlider(rt::Transform& parent, const std::string& name, rt::Color colour, rt::Vector2 anchor,
                              rt::Vector2 position, rt::Vector2 size) {
  constexpr float kTrackHeight = 22.0f;
  constexpr float kKnob = 54.0f;
  // A low row is raised to 96 units for the finger, while the track keeps its own height: a size
  // of 400 x 60 gives a touch area of 400 x 96.
  rt::RectTransform& rect = Widget(parent, name, anchor, position, {size.x, std::max(size.y, 96.0f)});
  // Invisible, but it takes the touches of the whole row.
  auto& area = rect.gameObject().AddComponent<rt::Image>();
  area.color = {0.0f, 0.0f, 0.0f, 0.0f};
  area.raycastTarget = true;
  // The track is inset by half a knob at each end, so the knob stays on the row at 0 and 100.
  rt::Image& track = Picture(rect.transform(), "Track", "ui_bar", {0.5f, 0.5f}, {0, 0},
                             {size.x - kKnob, kTrackHeight}, kTrack);
  // Fill and knob are both children of the track, so they measure the value over the same width
  // and the fill ends under the knob's centre.
  rt::RectTransform& fillRect = Fill(track.transform(), "Fill");
  auto& fill = fillRect.gameObject().AddComponent<rt::Image>();
  fill.sprite = "ui_bar";
  fill.color = colour;
  fill.type = rt::Image::Type::Filled;
  fill.raycastTarget = false;
  // The height is what the knob has beyond the track, 54 - 22 = 32, because the slider stretches
  // its handle over the track's height; together they make it 54 x 54 and round.
  rt::Image& knob = Picture(track.transform(), "Knob", "dot_on", {0.0f, 0.5f}, {0, 0},
                            {kKnob, kKnob - kTrackHeight});
  auto& slider = rect.gameObject().AddComponent<rt::Slider>();
  slider.fillRect = &fillRect;
  slider.handleRect = knob.GetComponent<rt::RectTransform>();
  // The press feedback goes to the knob, since the touch area itself is invisible.
  slider.targetGraphic = &knob;
  return slider;
}

}  // namespace content
