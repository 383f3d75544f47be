#pragma once

#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

namespace rt {
class GameObject;
}

/// A question with "Yes" and "No" over the whole screen (the panel takes every touch, so
/// nothing behind it is pressed while it asks). Used before anything that cannot be undone.
class ConfirmPopup : public rt::Behaviour {
 public:
  ConfirmPopup() { ticks_ = false; }

  /// The popup's panel; hidden until asked.
  rt::Handle<rt::GameObject> Panel;
  rt::Handle<rt::Text> questionTxt;

  /// Shows the panel with `question`; "Yes" will run `onYes` once.
  void Ask(const std::string& question, std::function<void()> onYes);
  /// Hides the panel and runs the pending action (if any) once.
  void Yes();
  /// Hides the panel; the pending action is dropped.
  void No();
  bool isAsking() const;

  void OnCreate() override;

 private:
  std::function<void()> onYes_;
};
