/*
 * Runs the boosts from press to expiry. The three Active methods go through Begin, which takes one
 * item from the GlobalValue stock, sets the running flag and the public arrow value, then starts
 * TimerCo; that routine counts down and puts both back. The running flags and the stock together
 * decide what may start, in CanStart as in RefreshButtons, so a change to either is followed by a
 * refresh of the buttons. The panel's own opening and auto-hide run apart from the boost timers.
 */
#include "game/powerups/BoostItemUI.h"

#include <string>

#include "game/audio/SoundManager.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"

namespace {

void Show(const rt::Handle<rt::GameObject>& object, bool value) {
  if (object) object->SetActive(value);
}

void Write(const rt::Handle<rt::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

void Lock(const rt::Handle<rt::Button>& button, bool interactable) {
  if (button) button->interactable = interactable;
}

// Relies on the order of Kind, whose values Begin and TimerCo cast to int: Double is 0, Poison 1,
// Freeze 2. Reordering the enum would mislabel the trace and make Stock read the wrong item.
const char* KindName(int kind) { return kind == 0 ? "double_arrow" : kind == 1 ? "poison_arrow" : "freeze_arrow"; }

int Stock(int kind) {
  return kind == 0 ? GlobalValue::ItemDoubleArrow() : kind == 1 ? GlobalValue::ItemPoison() : GlobalValue::ItemFreeze();
}

bool LevelIsPlaying() {
  return GameManager::Instance && GameManager::Instance->State == GameManager::GameState::Playing &&
         rt::Time::timeScale() > 0.0f;
}

}  // namespace

void BoostItemUI::OnCreate() { Instance = this; }

void BoostItemUI::Start() {
  Write(DA_remainTxt, "x" + std::to_string(GlobalValue::ItemDoubleArrow()));
  Write(PA_remainTxt, "x" + std::to_string(GlobalValue::ItemPoison()));
  Write(FA_remainTxt, "x" + std::to_string(GlobalValue::ItemFreeze()));
  RefreshButtons();
  Show(DA_Icon, false);
  Show(PA_Icon, false);
  Show(FA_Icon, false);
}

// Goes by the markers' own active state, which TimerCo switches, so the group stays up until the
// last of two overlapping boosts ends.
void BoostItemUI::Update() {
  const bool any = (DA_Icon && DA_Icon->activeSelf()) || (PA_Icon && PA_Icon->activeSelf()) ||
                   (FA_Icon && FA_Icon->activeSelf());
  Show(activeIcons, any);
}

void BoostItemUI::RefreshButtons() {
  // Each button is live exactly while its boost may start: the same test as CanStart
  // without the level's state, which the buttons' own panel already follows.
  const bool arrowEffectIdle = !poisonRunning_ && !freezeRunning_;
  // Double looks at its own flag only, while poison and freeze share one test: with poison
  // running, PA_Button and FA_Button are both locked and DA_Button stays live if stock is left.
  Lock(DA_Button, !doubleRunning_ && GlobalValue::ItemDoubleArrow() > 0);
  Lock(PA_Button, arrowEffectIdle && GlobalValue::ItemPoison() > 0);
  Lock(FA_Button, arrowEffectIdle && GlobalValue::ItemFreeze() > 0);
}

bool BoostItemUI::CanStart(Kind kind) const {
  if (!LevelIsPlaying()) return false;
  switch (kind) {
    case Kind::Double:
      return !doubleRunning_ && GlobalValue::ItemDoubleArrow() > 0;
    case Kind::Poison:
      return !poisonRunning_ && !freezeRunning_ && GlobalValue::ItemPoison() > 0;
    case Kind::Freeze:
      return !poisonRunning_ && !freezeRunning_ && GlobalValue::ItemFreeze() > 0;
  }
  return false;
}

void BoostItemUI::ActiveDoubleArror() { Begin(Kind::Double); }
void BoostItemUI::ActivePoisonArrow() { Begin(Kind::Poison); }
void BoostItemUI::ActiveFrezzeArrow() { Begin(Kind::Freeze); }

// CanStart comes before any change, so a refused press costs no item and makes no sound. The flag
// is set before RefreshButtons, which needs it to lock the button.
void BoostItemUI::Begin(Kind kind) {
  if (!CanStart(kind)) return;
  if (SoundManager::Instance) SoundManager::PlaySfx(SoundManager::Instance->BTsoundUseBoost);
  int stock = 0;
  switch (kind) {
    case Kind::Double:
      stock = GlobalValue::ItemDoubleArrow() - 1;
      GlobalValue::ItemDoubleArrow(stock);
      Write(DA_remainTxt, "x" + std::to_string(stock));
      doubleRunning_ = true;
      currentNumberOfArrows = NumberArrow::Double;
      break;
    case Kind::Poison:
      stock = GlobalValue::ItemPoison() - 1;
      GlobalValue::ItemPoison(stock);
      Write(PA_remainTxt, "x" + std::to_string(stock));
      poisonRunning_ = true;
      currentEffect = WEAPON_EFFECT::POISON;
      break;
    case Kind::Freeze:
      stock = GlobalValue::ItemFreeze() - 1;
      GlobalValue::ItemFreeze(stock);
      Write(FA_remainTxt, "x" + std::to_string(stock));
      freezeRunning_ = true;
      currentEffect = WEAPON_EFFECT::FREEZE;
      break;
  }
  rt::Trace::Emit("boost", {{"kind", KindName(static_cast<int>(kind))}, {"on", true}, {"stock", stock}});
  RefreshButtons();
  // A start counts as use of the panel, so the wait begins anew and leaves time to pick a second
  // boost.
  RunTimerAutoHideBoostPanel();
  StartRoutine(TimerCo(kind));
}

rt::Routine BoostItemUI::TimerCo(Kind kind) {
  rt::Handle<rt::GameObject> icon = kind == Kind::Double ? DA_Icon : kind == Kind::Poison ? PA_Icon : FA_Icon;
  rt::Handle<rt::Text> timer = kind == Kind::Double ? DA_timerTxt : kind == Kind::Poison ? PA_timerTxt : FA_timerTxt;
  // A reference, so the countdown shows in the public TimeCounter field while the routine runs.
  float& counter = kind == Kind::Double ? DA_TimeCounter : kind == Kind::Poison ? PA_TimeCounter : FA_TimeCounter;
  Show(icon, true);
  counter = static_cast<float>(kind == Kind::Double ? DA_Time : kind == Kind::Poison ? PA_Time : FA_Time);
  while (counter > 0.0f) {
    counter -= rt::Time::deltaTime();
    // The cast drops the fraction and the step is taken first, so 25 seconds shows "24" after the
    // first short frame, and the last second reads "0".
    Write(timer, std::to_string(static_cast<int>(counter)));
    co_await rt::NextFrame{};
  }
  Show(icon, false);
  // Clearing both flags is enough for either kind, since CanStart never lets poison and freeze run
  // together; double has its own branch because it may end while one of them still runs.
  if (kind == Kind::Double) {
    doubleRunning_ = false;
    currentNumberOfArrows = NumberArrow::Single;
  } else {
    poisonRunning_ = false;
    freezeRunning_ = false;
    currentEffect = WEAPON_EFFECT::NONE;
  }
  rt::Trace::Emit("boost", {{"kind", KindName(static_cast<int>(kind))}, {"on", false}, {"stock", Stock(static_cast<int>(kind))}});
  RefreshButtons();
}

// The animator's "show" bool is the only record of whether the panel is open; without that
// animator each press takes the opening path.
void BoostItemUI::BoostItem() {
  if (boostItemAnim && boostItemAnim->GetBool("show")) {
    HideBoostPanel();
    return;
  }
  if (SoundManager::Instance) SoundManager::PlaySfx(SoundManager::Instance->BTsoundOpen);
  if (boostItemAnim) boostItemAnim->SetBool("show", true);
  if (boostButtonAnim) boostButtonAnim->SetBool("on", true);
  RunTimerAutoHideBoostPanel();
}

void BoostItemUI::HideBoostPanel() {
  if (SoundManager::Instance) SoundManager::PlaySfx(SoundManager::Instance->BTsoundHide);
  if (boostItemAnim) boostItemAnim->SetBool("show", false);
  if (boostButtonAnim) boostButtonAnim->SetBool("on", false);
}

void BoostItemUI::RunTimerAutoHideBoostPanel() {
  // Stops the earlier wait so that only the newest one closes the panel: with a delay of 3,
  // opening at 0 s and starting a boost at 2 s closes it at 5 s.
  if (autoHide_.IsRunning()) StopRoutine(autoHide_);
  autoHide_ = StartRoutine(BoostItemHideCo(boostItemautoHide));
}

rt::Routine BoostItemUI::BoostItemHideCo(float delay) {
  co_await rt::WaitSeconds{delay};
  HideBoostPanel();
}
