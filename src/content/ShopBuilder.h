#pragma once

namespace rt {
class GameObject;
class Transform;
}  // namespace rt
class MainMenuHomeScene;

namespace content {

/// The shop panel with its two tabs: the upgrades (the wall card, the boost packs and one
/// card per archer type of the economy) and the coins; and the not-enough-coins popup.
class ShopBuilder {
 public:
  ShopBuilder() = delete;

  static constexpr const char* kPanel = "ShopPanel";
  static constexpr const char* kUpgrades = "UpgradePanel";
  static constexpr const char* kCoins = "CoinPanel";

  /// Builds the panel under `canvas`; returns its root.
  static rt::GameObject& Build(rt::Transform& canvas, MainMenuHomeScene& home);
};

}  // namespace content
