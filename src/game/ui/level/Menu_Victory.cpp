#include "game/ui/level/Menu_Victory.h"

#include <vector>

#include "game/audio/SoundManager.h"
#include "game/level/GameLevelSetup.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"
#include "game/level/TheFortrest.h"
#include "platform/core/Runtime.h"
#include "platform/ui/RectTransform.h"

namespace {

void SetActive(const rt::Handle<rt::GameObject>& object, bool value) {
  if (object) object->SetActive(value);
}

void PlayStarSound(rt::AudioClipRef SoundManager::*clip) {
  if (SoundManager::Instance) SoundManager::PlaySfx((*SoundManager::Instance).*clip);
}

}  // namespace

void Menu_Victory::OnCreate() {
  for (const auto* object : {&Menu, &Restart, &Next, &Star1, &Star2, &Star3}) SetActive(*object, false);
}

void Menu_Victory::Start() { StartRoutine(RevealStars()); }

int Menu_Victory::StarsFor(float healthRatio) {
  if (healthRatio > kStarHealth[2]) return 3;
  if (healthRatio > kStarHealth[1]) return 2;
  return healthRatio > kStarHealth[0] ? 1 : 0;
}

rt::Routine Menu_Victory::RevealStars() {
  PlayStarSound(&SoundManager::soundVictoryPanel);
  SetActive(Star1, false);
  SetActive(Star2, false);
  SetActive(Star3, false);

  int stars = 0;
  auto award = [&stars](int count) {
    stars = count;
    if (GameManager::Instance) GameManager::Instance->levelStarGot = count;
  };
  std::vector<rt::Handle<TheFortrest>> fortresses;
  for (TheFortrest* fortress : rt::FindObjectsOfType<TheFortrest>()) fortresses.emplace_back(fortress);
  for (const rt::Handle<TheFortrest>& fortress : fortresses) {
    // Read at every test, as the health could still change between the waits.
    auto ratio = [&fortress] { return fortress ? fortress->currentHealth / fortress->maxHealth : 0.0f; };
    if (StarsFor(ratio()) >= 1) {
      co_await rt::WaitSeconds{0.6f};
      SetActive(Star1, true);
      PlayStarSound(&SoundManager::soundStar1);
      award(1);
    }
    if (StarsFor(ratio()) >= 2) {
      co_await rt::WaitSeconds{0.6f};
      SetActive(Star2, true);
      PlayStarSound(&SoundManager::soundStar2);
      award(2);
    }
    if (StarsFor(ratio()) >= 3) {
      co_await rt::WaitSeconds{0.6f};
      SetActive(Star3, true);
      PlayStarSound(&SoundManager::soundStar3);
      award(3);
    }
  }
  GlobalValue::LevelStar(GlobalValue::levelPlaying, GameManager::Instance ? GameManager::Instance->levelStarGot : stars);

  co_await rt::WaitSeconds{0.5f};
  SetActive(Menu, true);
  SetActive(Restart, true);
  const bool hasNext = Next && GameLevelSetup::Instance && !GameLevelSetup::Instance->isFinalLevel();
  SetActive(Next, hasNext);
  if (!hasNext) CentreWithoutNext();
}

void Menu_Victory::CentreWithoutNext() {
  // The row is laid out for three buttons a step apart; without the last one (hidden, or
  // removed as in the tutorial) the other two move over by half a step, so the row stays in
  // the middle of the panel instead of leaving a gap.
  auto* menu = Menu ? Menu->GetComponent<rt::RectTransform>() : nullptr;
  auto* restart = Restart ? Restart->GetComponent<rt::RectTransform>() : nullptr;
  if (!menu || !restart || centred_) return;
  const float shift = (restart->anchoredPosition.x - menu->anchoredPosition.x) * 0.5f;
  menu->anchoredPosition.x += shift;
  restart->anchoredPosition.x += shift;
  centred_ = true;
}
