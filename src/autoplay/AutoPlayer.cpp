#include "autoplay/AutoPlayer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "autoplay/ScreenView.h"
#include "game/archers/AddAndUpgradePlayer.h"
#include "game/archers/BuyCharacterBtn.h"
#include "game/archers/CharacterManager.h"
#include "game/archers/UpgradedCharacterParameter.h"
#include "game/combat/Enemy.h"
#include "game/powerups/AffectZone.h"
#include "game/powerups/AffectZoneButton.h"
#include "game/powerups/AffectZoneManager.h"
#include "game/powerups/AffectZoneType.h"
#include "game/powerups/BoostItemUI.h"
#include "game/level/GameManager.h"
#include "game/ui/level/MenuManager.h"
#include "game/ui/level/Menu_Victory.h"
#include "platform/ads/LocalAdScreen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/Button.h"

namespace autoplay {

namespace {

// Enemies in view that make a boost worth its stock: the stock has to last a whole campaign
// (spent on every small group, it is gone by the end of the first world). A spell is cast on
// any enemy in a slot: it cools down and comes back, and enemies come a few steps apart and
// stop at the walls, past the slots, so waiting for a crowd would mostly mean never casting.
constexpr int kBoostCrowd = 5;
// The fortress's health, as a share of its bar, below which the casual player starts to
// spend boosts: it keeps them for when the walls are in trouble.
constexpr float kCasualBoostHealth = 0.6f;
// One look in this many of a casual player takes the second-best choice.
constexpr uint32_t kSlipOdds = 4;
// A slow player's reaction: at least this many frames after it sees something to do, plus
// up to kReactionSpread more.
constexpr int kReactionFrames = 48;
constexpr uint32_t kReactionSpread = 37;
constexpr int kMinuteFrames = 60 * AutoPlayer::kFramesPerSecond;
// A panel that has not shown its buttons this many frames after it was opened is pressed
// again (it was closed meanwhile).
constexpr int kPanelFrames = 60;

const char* SpellButton(AffectZoneType type) {
  switch (type) {
    case AffectZoneType::Lighting:
      return "lightning button";
    case AffectZoneType::Frozen:
      return "frost button";
    case AffectZoneType::Poison:
      return "poison button";
  }
  return "spell button";
}

// Whether a component is on a live, active object: the ones a search of the scene finds.
bool Shown(const rt::Component& component) {
  return component.IsAlive() && component.gameObject().IsAlive() && component.gameObject().activeInHierarchy();
}

struct SlotChoice {
  const AffectZone* zone = nullptr;
  int enemies = 0;
  // The slot with the next most enemies (at least one), when there is one.
  const AffectZone* second = nullptr;
  int secondEnemies = 0;
};

// The zone slot with the most enemies in view standing within its width; ties go to the
// slot nearest the fortress (the earlier in the list). The slots show only while a spell is
// aimed, but a person remembers where they lie.
SlotChoice BestSlot(const std::vector<rt::Vector3>& enemies) {
  SlotChoice best;
  if (!AffectZoneManager::Instance) return best;
  for (const rt::Handle<AffectZone>& handle : AffectZoneManager::Instance->affectZoneList) {
    const AffectZone* zone = handle.Get();
    if (zone == nullptr) continue;
    const rt::Vector3 centre = zone->gameObject().transform().position();
    const auto* box = zone->gameObject().GetComponent<rt::BoxCollider2D>();
    const float half = box ? box->size->x * 0.5f : 1.0f;
    int count = 0;
    for (const rt::Vector3& e : enemies)
      if (std::abs(e.x - centre.x) <= half) ++count;
    if (count > best.enemies) {
      if (best.zone != nullptr) best.second = best.zone, best.secondEnemies = best.enemies;
      best.zone = zone;
      best.enemies = count;
    } else if (count > best.secondEnemies) {
      best.second = zone;
      best.secondEnemies = count;
    }
  }
  return best;
}

// The type of the archer a touch on `slot` would put there, when it has one.
const std::string* NextArcherType(const AddAndUpgradePlayer& slot) {
  const size_t next = static_cast<size_t>(slot.currentPlayer + 1);
  if (next >= slot.Players.size()) return nullptr;
  const Enemy* archer = slot.Players[next].Get();
  if (archer == nullptr || !archer->upgradedCharacterID) return nullptr;
  return &archer->upgradedCharacterID->ID;
}

}  // namespace

std::optional<AutoPlayer::Skill> AutoPlayer::SkillNamed(std::string_view name) {
  if (name == "expert") return Skill::Expert;
  if (name == "casual") return Skill::Casual;
  if (name == "novice") return Skill::Novice;
  return std::nullopt;
}

AutoPlayer::AutoPlayer(rt::InputSource* passedOn, bool playOn, Skill skill, uint32_t seed)
    : passedOn_(passedOn), playOn_(playOn), skill_(skill), rolls_(seed * 2654435761u + 0x9E3779B9u) {
  if (rolls_ == 0) rolls_ = 1;
  recent_.fill(-kMinuteFrames);
}

uint32_t AutoPlayer::Roll() {
  // xorshift32: small, and the same on every platform.
  rolls_ ^= rolls_ << 13;
  rolls_ ^= rolls_ >> 17;
  rolls_ ^= rolls_ << 5;
  return rolls_;
}

bool AutoPlayer::MayPlace(const std::string* type) const {
  if (archers_.empty()) return true;
  return type != nullptr && std::find(archers_.begin(), archers_.end(), *type) != archers_.end();
}

int AutoPlayer::PressesInTheLastMinute() const {
  int count = 0;
  for (const int at : recent_)
    if (frame_ - at < kMinuteFrames) ++count;
  return count;
}

bool AutoPlayer::Paced(const Press& press) {
  if (skill_ == Skill::Expert) return true;
  const int made = PressesInTheLastMinute();
  if (press.follows) return made < kCasualTaps;
  // An action of two taps starts only with room for both in the minute.
  if (made + 2 > kCasualTaps) {
    reactAt_.reset();
    return false;
  }
  if (!reactAt_) {
    reactAt_ = frame_ + kReactionFrames + static_cast<int>(Roll() % kReactionSpread);
    return false;
  }
  if (frame_ < *reactAt_) return false;
  reactAt_.reset();
  return true;
}

void AutoPlayer::Poll(std::vector<rt::InputEvent>& out) {
  if (passedOn_ != nullptr) passedOn_->Poll(out);
  ++frame_;
  if (held_) {
    out.push_back({rt::InputEvent::Type::PointerUp, rt::Key::None, *held_, kFinger});
    held_.reset();
    nextLook_ = frame_ + kLookFrames;
    return;
  }
  if (frame_ < nextLook_) return;
  const ScreenView view(enemies_);
  secondBest_ = skill_ == Skill::Casual && !reactAt_ && Roll() % kSlipOdds == 0;
  const std::optional<Press> press = Decide(view);
  if (!press) {
    // What it was about to do is gone: the next thing it sees takes a new reaction.
    reactAt_.reset();
    return;
  }
  if (!Paced(*press)) return;
  if (press->placesArcher) ++placed_;
  if (press->opensPanel) panelOpenedAt_ = frame_;
  recent_[recentNext_] = frame_;
  recentNext_ = (recentNext_ + 1) % recent_.size();
  out.push_back({rt::InputEvent::Type::PointerMove, rt::Key::None, press->spot, kFinger});
  out.push_back({rt::InputEvent::Type::PointerDown, rt::Key::None, press->spot, kFinger});
  held_ = press->spot;
  ++pressCount_;
  if (keepLog_)
    presses_.push_back("frame " + std::to_string(frame_) + ": " + press->what + (press->name ? *press->name : ""));
}

std::optional<AutoPlayer::Press> AutoPlayer::Decide(const ScreenView& view) {
  if (!view.Playing()) return playOn_ ? PlayOn(view) : std::nullopt;
  if (skill_ != Skill::Novice)
    if (auto press = AimSpell(view)) return press;
  if (auto press = PlaceArcher(view)) return press;
  if (auto press = ArcherSlot(view)) return press;
  if (auto press = BuyArcher(view)) return press;
  if (skill_ == Skill::Novice) return std::nullopt;
  if (auto press = ReadySpell(view)) return press;
  return Boost(view);
}

std::optional<AutoPlayer::Press> AutoPlayer::AimSpell(const ScreenView& view) const {
  if (!AffectZoneManager::Instance || !AffectZoneManager::Instance->isChecking) return std::nullopt;
  const SlotChoice best = BestSlot(view.EnemiesInView());
  // With nobody in any slot (they walked on while the spell was chosen), the first slot
  // that shows: a cast is better than a spell left hanging.
  const AffectZone* target = secondBest_ && best.second != nullptr ? best.second : best.zone;
  if (target == nullptr)
    for (const rt::Handle<AffectZone>& handle : AffectZoneManager::Instance->affectZoneList)
      if (const AffectZone* zone = handle.Get(); zone && view.InView(zone->gameObject())) {
        target = zone;
        break;
      }
  if (target == nullptr) return std::nullopt;
  const std::optional<rt::Vector2> spot = view.TapSpot(target->gameObject().transform().position());
  if (!spot) return std::nullopt;
  return Press{*spot, "zone slot ", &target->gameObject().name, /*follows=*/true};
}

std::optional<AutoPlayer::Press> AutoPlayer::PlayOn(const ScreenView& view) const {
  // An advert at the level's end lies over everything: close it when it may be closed.
  for (const rt::LocalAdScreen* advert : rt::Runtime::Current().FindObjectsOfType<rt::LocalAdScreen>()) {
    if (!advert->isOpen()) continue;
    const rt::Button* close = advert->actionButton();
    if (advert->kind() != rt::LocalAdScreen::Kind::Interstitial || close == nullptr) return std::nullopt;
    const std::optional<rt::Vector2> spot = view.PressSpot(*close);
    if (!spot) return std::nullopt;
    return Press{*spot, "close the advert"};
  }
  if (!GameManager::Instance) return std::nullopt;
  const rt::GameObject* button = nullptr;
  if (GameManager::Instance->State == GameManager::GameState::Success) {
    if (const auto* victory = rt::Runtime::Current().FindObjectOfType<Menu_Victory>()) button = victory->Next.Get();
  } else if (GameManager::Instance->State == GameManager::GameState::GameOver) {
    if (MenuManager::Instance && MenuManager::Instance->FailUI)
      button = MenuManager::Instance->FailUI->FindChild("RestartButton");
  }
  const auto* pressable = button ? button->GetComponent<rt::Button>() : nullptr;
  if (pressable == nullptr) return std::nullopt;
  const std::optional<rt::Vector2> spot = view.PressSpot(*pressable);
  if (!spot) return std::nullopt;
  return Press{*spot, "", &button->name};
}

std::optional<AutoPlayer::Press> AutoPlayer::PlaceArcher(const ScreenView& view) {
  const CharacterManager* manager = CharacterManager::Instance.Get();
  if (manager == nullptr || !manager->currentBtnPicked) return std::nullopt;
  // The shown spawn points in turn, so the archers spread along the front.
  shown_.clear();
  for (const rt::Handle<rt::GameObject>& point : manager->spawnPoints)
    if (const rt::GameObject* p = point.Get(); p && view.InView(*p)) shown_.push_back(p);
  for (size_t i = 0; i < shown_.size(); ++i) {
    const rt::GameObject& point = *shown_[(placed_ + i) % shown_.size()];
    if (const std::optional<rt::Vector2> spot = view.TapSpot(point.transform().position()))
      return Press{*spot, "spawn point ", &point.name, /*follows=*/true, /*placesArcher=*/true};
  }
  return std::nullopt;
}

std::optional<AutoPlayer::Press> AutoPlayer::ArcherSlot(const ScreenView& view) const {
  // A slot's marker shows what a touch would buy: an archer for an empty slot, the next one
  // for a filled slot. A slip takes the second marked slot, when there is one.
  std::optional<Press> press;
  bool skip = secondBest_;
  AddAndUpgradePlayer::ForEach([&](const AddAndUpgradePlayer& slot) {
    if ((press && !skip) || !Shown(slot)) return;
    const bool marked = (slot.addIcon && slot.addIcon->activeInHierarchy()) ||
                        (slot.upgradeIcon && slot.upgradeIcon->activeInHierarchy());
    if (!marked || !MayPlace(NextArcherType(slot))) return;
    if (const std::optional<rt::Vector2> spot = view.TapSpot(slot.gameObject().transform().position())) {
      if (press) skip = false;
      press = Press{*spot, slot.currentPlayer < 0 ? "add archer at " : "upgrade archer at ", &slot.gameObject().name};
    }
  });
  return press;
}

std::optional<AutoPlayer::Press> AutoPlayer::BuyArcher(const ScreenView& view) const {
  std::optional<Press> press;
  bool skip = secondBest_;
  BuyCharacterBtn::ForEach([&](const BuyCharacterBtn& buy) {
    if ((press && !skip) || !Shown(buy) || !buy.canUse || !buy.allowWork || !buy.ownBtn) return;
    if (!MayPlace(buy.characterID ? &buy.characterID->ID : nullptr)) return;
    if (const std::optional<rt::Vector2> spot = view.PressSpot(*buy.ownBtn.Get())) {
      if (press) skip = false;
      press = Press{*spot, "buy ", &buy.gameObject().name};
    }
  });
  return press;
}

std::optional<AutoPlayer::Press> AutoPlayer::ReadySpell(const ScreenView& view) const {
  const SlotChoice best = BestSlot(view.EnemiesInView());
  if (best.enemies == 0) return std::nullopt;
  std::optional<Press> press;
  AffectZoneButton::ForEach([&](const AffectZoneButton& button) {
    if (press || !Shown(button) || !button.canUse || !button.allowWork || !button.ownBtn) return;
    if (const std::optional<rt::Vector2> spot = view.PressSpot(*button.ownBtn.Get()))
      press = Press{*spot, SpellButton(button.affectType)};
  });
  return press;
}

std::optional<AutoPlayer::Press> AutoPlayer::Boost(const ScreenView& view) {
  BoostItemUI* boosts = BoostItemUI::Instance.Get();
  if (boosts == nullptr || static_cast<int>(view.EnemiesInView().size()) < kBoostCrowd) return std::nullopt;
  if (skill_ == Skill::Casual) {
    const std::optional<float> health = view.FortressHealth();
    if (!health || *health >= kCasualBoostHealth) return std::nullopt;
  }
  // A locked item button is an empty stock; poison and freeze never run together.
  const bool effectFree = !boosts->isPoisonArrowRunning() && !boosts->isFrezzeArrowRunning();
  struct Item {
    rt::Button* button;
    bool idle;
    const char* what;
  };
  const std::array<Item, 3> items{{{boosts->DA_Button.Get(), !boosts->isDoubleArrowRunning(), "double arrow"},
                                   {boosts->FA_Button.Get(), effectFree, "freeze arrow"},
                                   {boosts->PA_Button.Get(), effectFree, "poison arrow"}}};
  bool wanted = false;
  for (const Item& item : items) {
    if (item.button == nullptr || !item.idle || !item.button->interactable) continue;
    wanted = true;
    if (const std::optional<rt::Vector2> spot = view.PressSpot(*item.button)) return Press{*spot, item.what};
  }
  if (!wanted || frame_ - panelOpenedAt_ < kPanelFrames || !boosts->boostButtonAnim) return std::nullopt;
  const auto* open = boosts->boostButtonAnim->gameObject().GetComponent<rt::Button>();
  if (open == nullptr) return std::nullopt;
  const std::optional<rt::Vector2> spot = view.PressSpot(*open);
  if (!spot) return std::nullopt;
  Press press{*spot, "boost panel"};
  press.opensPanel = true;
  return press;
}

}  // namespace autoplay
