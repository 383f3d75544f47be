#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

/// A dark copy of a label drawn just behind it, so light words stay readable over a light
/// backdrop. Every frame, after the label may have changed, it takes the label's words,
/// size, alignment and alpha; its own colour stays `color`.
class TextShadow : public rt::Behaviour {
 public:
  /// The label copied.
  rt::Handle<rt::Text> source;
  /// The shadow's colour; its alpha is multiplied by the label's.
  rt::Color color{0.0f, 0.0f, 0.0f, 0.75f};

  /// Copies at once, so a shadow shown in the same frame as its label already matches.
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Copy();
};
