#pragma once

#include "platform/core/Behaviour.h"

/// Marks the shop's popup object; it has no fields and no behaviour.
class ShopMenuPopupUI : public rt::Behaviour {
 public:
  ShopMenuPopupUI() { ticks_ = false; }
};
