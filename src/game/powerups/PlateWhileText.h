#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

/// Shows a label's backing plate only while the label has something to say (a cooldown's
/// seconds), so a finished wait leaves no empty plate behind.
class PlateWhileText : public rt::Behaviour {
 public:
  rt::Handle<rt::Text> label;
  rt::Handle<rt::Image> plate;

  void LateUpdate() override;
};
