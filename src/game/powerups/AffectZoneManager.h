#pragma once

#include <vector>

#include "game/level/IListener.h"
#include "game/powerups/AffectZoneType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Layers.h"
#include "platform/core/Vector3.h"

class AffectZone;
class AffectZoneButton;

/// The area spells' choosing mode: a spell button shows every zone slot, and a tap on one
/// of them casts the spell there. Only one zone works at a time.
///
/// The tap is a press on the battlefield (not one the interface took) while the level is
/// playing and the clock runs; it looks for slots on their own layers only (zoneLayers), so
/// ground, the fortress or an enemy lying over a slot never hides it. The level's end ends
/// the choosing mode, and so does the player: a tap on the battlefield outside the slots
/// (a press released about where it went down; a drag to look along the field keeps the
/// choice) or on the picked button again takes the pick back, its cooldown unspent.
class AffectZoneManager : public rt::Behaviour, public IListener {
 public:
  /// The manager of the current level; set on creation. Test it before use.
  static inline rt::Handle<AffectZoneManager> Instance;

  /// The level's zone slots.
  std::vector<rt::Handle<AffectZone>> affectZoneList;
  /// The spell being cast.
  AffectZoneType affectType = AffectZoneType::Lighting;
  /// Choosing mode: waiting for the tap on a slot.
  bool isChecking = false;
  bool isAffectZoneWorking = false;
  /// The button that started the cast.
  rt::Handle<AffectZoneButton> pickedBtn;
  /// The layers of the zone slots, the only ones a tap looks at.
  rt::LayerMask zoneLayers = rt::Layers::DefaultQueryLayers();

  /// Enters choosing mode for `_type`, started by `_pickedBtn`; nothing while choosing.
  void ActiveZone(AffectZoneType _type, AffectZoneButton* _pickedBtn);
  /// Clears isAffectZoneWorking.
  void FinishAffect();
  /// Leaves choosing mode without a cast: the slots hide and the picked button is ready
  /// again, as before its press.
  void CancelChoosing();

  /// How far (a share of the screen's height) a press outside the slots may move before its
  /// release and still be a tap that takes the pick back.
  static constexpr float kTapSlop = 0.04f;

  void OnCreate() override;
  /// Hides every slot.
  void Start() override;
  /// While choosing: a tap on a slot casts the spell there.
  void Update() override;

  void ISuccess() override { EndChoosing(); }
  void IGameOver() override { EndChoosing(); }

 private:
  void ShowSlots(bool value);
  // A press outside the slots that may end as a tap, and where it went down.
  bool missPending_ = false;
  rt::Vector3 missAt_{};
  void EndChoosing();
  void Cast(AffectZone& zone);
};
