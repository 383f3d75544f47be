#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

namespace rt {
class GameObject;
}

/// A short line over the shop that says why a press bought nothing ("Not enough coins"),
/// for the times no popup comes to say it. It shows for `showFor` seconds and goes; a new
/// one starts its time again.
class ShopNotice : public rt::Behaviour {
 public:
  ShopNotice() { ticks_ = false; }

  static inline rt::Handle<ShopNotice> Instance;
  static constexpr const char* kNotEnoughCoins = "shop.not_enough_notice";

  /// The notice's object and its words; hidden until a notice comes.
  rt::Handle<rt::GameObject> notice;
  rt::Handle<rt::Text> text;
  float showFor = 1.5f;

  void Show(const std::string& words);

  void OnCreate() override;
  void Start() override;
};
