#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"

namespace rt {
class GameObject;
}

/// The shop's tabs: panel 0 is the upgrades, panel 1 the coins; one shows at a time and
/// its tab button is highlighted.
class ShopManager : public rt::Behaviour {
 public:
  ShopManager() { ticks_ = false; }

  std::vector<rt::Handle<rt::GameObject>> shopPanels;
  std::string buttonActiveImage;
  std::string buttonInActiveImage;
  rt::Handle<rt::Image> upgradeBut;
  rt::Handle<rt::Image> buyCoinBut;

  /// Shows `obj` when it is one of the panels, with its tab highlighted; clicks either way.
  void SwichPanel(rt::GameObject* obj);
  /// Shows `obj`.
  void ActivePanel(rt::GameObject* obj);

  void Start() override;

 private:
  void Show(int index);
};
