#pragma once

#include "game/powerups/AffectZoneType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/InstanceList.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

/// The button of one area spell: it cools down (delayOnStart at the start of the level,
/// coolDown from each cast), shows the wait as a fill and whole seconds, and starts the
/// choosing mode of AffectZoneManager. Locked while the manager chooses or a zone works,
/// except the button whose pick is pending: it stays bright with its pickedMark shown, and
/// a press on it again takes the pick back (the cooldown is not spent).
class AffectZoneButton : public rt::Behaviour, public rt::InstanceList<AffectZoneButton> {
 public:
  AffectZoneType affectType = AffectZoneType::Lighting;
  /// The button on the same object; its click calls OnBtnClick.
  rt::Handle<rt::Button> ownBtn;
  float delayOnStart = 2.0f;
  float coolDown = 3.0f;
  float coolDownCounter = 0.0f;
  /// The cooldown fill; the image on the same object when unset.
  rt::Handle<rt::Image> image;
  /// Whole seconds of cooldown left, empty in the last second.
  rt::Handle<rt::Text> timerTxt;
  bool allowWork = true;
  bool allowCounting = false;
  bool canUse = true;
  /// Its interactable flag follows canUse; the one on the same object when unset.
  rt::Handle<rt::CanvasGroup> canvasGroup;
  /// Shown while this button's spell waits for its zone; optional.
  rt::Handle<rt::GameObject> pickedMark;

  /// This button's spell waits for the tap on a zone.
  bool IsPicked() const;

  /// The click: starts the cast when the button can be used and the level is playing with
  /// the clock running; the cooldown then waits until the spell is placed.
  void OnBtnClick();
  void ActiveLighting();
  void ActiveFrozen();
  void ActivePoison();
  /// Starts the full cooldown.
  void StartCountingDown();

  void Start() override;
  void Update() override;
};
