#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/InstanceList.h"
#include "platform/core/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rt {
class GameObject;
}

class UpgradedCharacterParameter;

/// A button of the level's interface that buys an archer of one type: pressed while
/// affordable, it shows the spawn points (CharacterManager); the archer is made and paid
/// when one of them is touched. It keeps at most `max` of its archers alive and waits a
/// cooldown after each placement (and delayOnStart at the level's start).
///
/// The price is the type's own (characterID's price, the one archer slots charge too), set
/// before the first frame; `price` keeps its own value only for a button without a type.
class BuyCharacterBtn : public rt::Behaviour, public rt::InstanceList<BuyCharacterBtn> {
 public:
  /// Seconds between two refreshes of the button's interactable flag.
  static constexpr float kCheckInterval = 0.1f;

  /// The archer type; its weapon effect chooses the marker shown on the button.
  rt::Handle<UpgradedCharacterParameter> characterID;
  /// Experience price of one archer.
  int32_t price = 888;
  /// Most archers of this button alive at once.
  int32_t max = 5;
  /// The archer to create.
  const rt::Template* character = nullptr;
  /// Hidden: every button is unlocked.
  rt::Handle<rt::GameObject> lockIcon;
  rt::Handle<rt::Text> priceTxt;
  /// "alive/max".
  rt::Handle<rt::Text> numberTxt;
  /// The button on the same object; its click calls OnBtnClick.
  rt::Handle<rt::Button> ownBtn;
  bool isUnlocked = true;
  std::vector<rt::Handle<rt::GameObject>> listCharacters;
  float delayOnStart = 2.0f;
  float coolDown = 3.0f;
  float coolDownCounter = 0.0f;
  /// Filled in proportion to the wait; the image on the same object when unset.
  rt::Handle<rt::Image> image;
  bool allowWork = true;
  bool canUse = true;
  /// Interactable once the wait is over; the one on the same object when unset.
  rt::Handle<rt::CanvasGroup> canvasGroup;
  rt::Handle<rt::GameObject> poisonFX;
  rt::Handle<rt::GameObject> freezeFX;

  /// The button's archers that are active in the hierarchy.
  int numberCharacterAlive() const;
  /// Interactable exactly while affordable and not full.
  void CheckAvailable();
  /// The click: makes this the pending purchase when the wait is over, the price is there
  /// and the level is playing with the clock running. Nothing is paid yet.
  void OnBtnClick();
  /// Counts `character` as this button's, starts the cooldown and pays the price.
  void AddCharacter(rt::GameObject& character);
  /// The price is there and another archer fits: what a placement tests before it pays.
  bool CanBuy() const;

  void Start() override;
  void Update() override;
};
