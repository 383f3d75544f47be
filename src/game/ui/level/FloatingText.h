#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Text.h"

/// The component of the floating-text template: it shows the words of one request and keeps
/// its object pinned over a world point while the camera moves. It neither raises, fades
/// nor hides the text; the template brings that itself.
class FloatingText : public rt::Behaviour {
 public:
  /// The label that shows the words.
  rt::Handle<rt::Text> floatingText;
  /// Size used when a request passes -1.
  int defaultFontSize = 18;
  /// The world point the text is pinned to.
  rt::Vector2 currentPos{};
  /// Where the words stand from currentPos, in world units: (0, 0) but for texts that land
  /// together with others, which the manager steps apart. The pinned point stays the asked one.
  rt::Vector2 spread{};

  /// Fills the label (colour, then words, then size; -1 means defaultFontSize) and pins it
  /// to `worldPos`. Called by FloatingTextManager only, before it activates the instance.
  void SetText(const std::string& text, rt::Color color, rt::Vector2 worldPos, int fontSize);

  /// Projects currentPos (moved by `spread`) with the main camera and puts the object there,
  /// so the text stays over the same world point while the camera scrolls.
  void Update() override;
};
