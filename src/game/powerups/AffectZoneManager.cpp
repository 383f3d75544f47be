/*
 * Carries a picked spell from its button to a zone on the battlefield. ActiveZone shows the slots
 * and starts choosing; Update then waits for a press, which either hits a slot and goes to Cast or
 * becomes a pending miss that may cancel the pick on release. isChecking is set while choosing,
 * and isAffectZoneWorking from the cast until the zone's Stop clears it; the buttons read both to
 * lock themselves.
 */
#include "game/powerups/AffectZoneManager.h"

#include "game/level/GameManager.h"
#include "game/powerups/AffectZone.h"
#include "game/powerups/AffectZoneButton.h"
#include "game/powerups/WorldPointer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"

namespace {

const char* TypeName(AffectZoneType type) {
  switch (type) {
    case AffectZoneType::Lighting: return "lightning";
    case AffectZoneType::Frozen: return "frost";
    case AffectZoneType::Poison: return "poison";
  }
  return "";
}

}  // namespace

void AffectZoneManager::OnCreate() { Instance = this; }

void AffectZoneManager::Start() { ShowSlots(false); }

void AffectZoneManager::ShowSlots(bool value) {
  for (const rt::Handle<AffectZone>& zone : affectZoneList)
    if (zone) zone->gameObject().SetActive(value);
}

void AffectZoneManager::ActiveZone(AffectZoneType _type, AffectZoneButton* _pickedBtn) {
  // A second pick is ignored while one is pending. A zone still working is not tested here; the
  // button's canUse covers that.
  if (isChecking) return;
  affectType = _type;
  pickedBtn = _pickedBtn;
  isChecking = true;
  ShowSlots(true);
}

void AffectZoneManager::FinishAffect() { isAffectZoneWorking = false; }

// pickedBtn stays set, since CancelChoosing still needs it after this call.
void AffectZoneManager::EndChoosing() {
  missPending_ = false;
  if (!isChecking) return;
  isChecking = false;
  ShowSlots(false);
}

void AffectZoneManager::CancelChoosing() {
  if (!isChecking) return;
  EndChoosing();
  if (AffectZoneButton* button = pickedBtn.Get()) {
    // Picked only once its cooldown was over: ready again at once.
    button->allowWork = true;
    button->allowCounting = true;
  }
  rt::Trace::Emit("zone_cancel", {{"kind", TypeName(affectType)}});
}

void AffectZoneManager::Update() {
  if (!isChecking) return;
  const rt::Runtime& runtime = gameObject().runtime();
  if (rt::Time::timeScale() == 0.0f) return;
  if (!GameManager::Instance || GameManager::Instance->State != GameManager::GameState::Playing) return;
  if (missPending_ && WorldPointer::Up(runtime)) {
    missPending_ = false;
    const rt::Vector3 moved = WorldPointer::Position() - missAt_;
    const float slop = kTapSlop * static_cast<float>(rt::Screen::height());
    // With a slop of 20, a move of (12, 16) gives 400 <= 400 and cancels; a longer drag keeps the
    // pick.
    if (moved.x * moved.x + moved.y * moved.y <= slop * slop) CancelChoosing();
    return;
  }
  if (!WorldPointer::Down(runtime)) return;
  const rt::Camera* camera = rt::Camera::main();
  if (camera == nullptr) return;
  const rt::Vector3 world = camera->ScreenToWorldPoint(WorldPointer::Position());
  // With a zero direction the cast tests only the small circle under the pointer.
  const rt::RaycastHit2D hit = rt::Physics2D::CircleCast({world.x, world.y}, 0.01f, {0.0f, 0.0f},
                                                         rt::Physics2D::kUnlimited, zoneLayers);
  AffectZone* zone = hit ? hit.collider->gameObject().GetComponent<AffectZone>() : nullptr;
  if (zone != nullptr) {
    missPending_ = false;
    Cast(*zone);
    return;
  }
  missPending_ = true;
  missAt_ = WorldPointer::Position();
}

void AffectZoneManager::Cast(AffectZone& zone) {
  // Hiding every slot and showing the tapped one again gives it an empty contact list and
  // ends any routine left from an earlier cast.
  ShowSlots(false);
  zone.gameObject().SetActive(true);
  // Hiding the slot also cleared isActived in OnDisable; otherwise Active would return at once.
  zone.Active(affectType);
  float coolDown = 0.0f;
  if (AffectZoneButton* button = pickedBtn.Get()) {
    button->allowCounting = true;
    // OnBtnClick left allowWork false, so the button's Update now counts this down.
    button->coolDownCounter = button->coolDown;
    coolDown = button->coolDown;
  }
  // Cleared directly, because EndChoosing would hide the slots again and end the cast just begun.
  isChecking = false;
  isAffectZoneWorking = true;
  const rt::Vector3 at = zone.transform().position();
  rt::Trace::Emit("zone_cast", {{"kind", TypeName(affectType)}, {"x", at.x}, {"y", at.y}, {"cooldown", coolDown}});
}
