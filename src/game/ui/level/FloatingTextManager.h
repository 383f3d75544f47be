#pragma once

#include <string>

#include "game/ui/level/FloatingTextParameter.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Handle.h"
#include "platform/core/Template.h"
#include "platform/core/Vector2.h"

/// Takes every request for a short text over a point of the battlefield (damage numbers,
/// "CRIT!", coins, poison ticks) and shows it through a pooled instance of the
/// floating-text template, drawn in the level's screen-space interface. It keeps no list
/// of the texts it shows; a caller never holds on to one.
class FloatingTextManager : public rt::Behaviour {
 public:
  FloatingTextManager() { ticks_ = false; }

  /// The manager of the current level; set on creation. Test it before use.
  static inline rt::Handle<FloatingTextManager> Instance;

  /// The floating-text template; its instances carry a FloatingText component and it must
  /// be preloaded in the object pool (SpawnSystemHelper).
  const rt::Template* FloatingText = nullptr;

  /// Shows `message` at the world point ownerPosition + localOffset, in `textColor`, at
  /// `fontSize` (-1: the label's default). Without a template it logs "Need place
  /// FloatingText to GameManage object" and shows nothing; when the pool gives no instance
  /// nothing is shown. The text is filled before it is activated, so its first frame
  /// already shows the new words, colour, size and place.
  void ShowText(const std::string& message, rt::Vector2 localOffset, rt::Color textColor, rt::Vector2 ownerPosition,
                int fontSize);
  /// The same with the words, offset, colour and size of `para`.
  void ShowText(const FloatingTextParameter& para, rt::Vector2 ownerPosition);

  void OnCreate() override;
};
