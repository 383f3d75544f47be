#include "game/ui/level/Menu_Victory.h"

#include <algorithm>

#include "game/audio/SoundManager.h"
#include "game/level/GameLevelSetup.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"
#include "game/level/TheFortrest.h"
#include "platform/core/GameObject.h"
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

  // The win counted and stored the stars (GameManager::Victory); the panel shows them. A panel
  // without a level's manager counts them from the fortress itself and stores them.
  int stars = 0;
  if (GameManager::Instance) {
    stars = GameManager::Instance->levelStarGot;
  } else if (const TheFortrest* fortress = rt::FindObjectOfType<TheFortrest>();
             fortress && fortress->maxHealth > 0.0f) {
    stars = StarsFor(fortress->currentHealth / fortress->maxHealth);
  }
  const rt::Handle<rt::GameObject>* pictures[] = {&Star1, &Star2, &Star3};
  rt::AudioClipRef SoundManager::*sounds[] = {&SoundManager::soundStar1, &SoundManager::soundStar2,
                                              &SoundManager::soundStar3};
  for (int star = 0; star < std::min(stars, 3); ++star) {
    co_await rt::WaitSeconds{0.6f};
    SetActive(*pictures[star], true);
    PlayStarSound(sounds[star]);
  }
  if (!GameManager::Instance) GlobalValue::LevelStar(GlobalValue::Run().levelPlaying, stars);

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
