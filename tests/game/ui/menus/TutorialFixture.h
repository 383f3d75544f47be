#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/archers/AddAndUpgradePlayer.h"
#include "game/combat/SmartEnemyGrounded.h"
#include "game/powerups/AffectZone.h"
#include "game/powerups/AffectZoneManager.h"
#include "game/ui/menus/MenusFixture.h"
#include "game/ui/menus/TutorialGuide.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"

namespace testing_support {

/// The whole game, with a player for the tutorial's lessons: each is done as a finger does
/// it, by taps and a drag at the places on the screen a player would use.
class TutorialFixture : public MenusFixture {
 protected:
  enum LessonIndex { kWall = 0, kBoost, kSpell, kDrag, kRead };

  TutorialGuide& Guide() { return The<TutorialGuide>(); }
  rt::Vector2 OnScreen(rt::Vector3 world) { return rt::Camera::main()->WorldToScreenPoint(world).xy(); }

  /// Runs until lesson `index` is on the screen (at most `seconds`); true when it is.
  bool RunUntilLesson(int index, float seconds = 30.0f) {
    for (float t = 0; t < seconds && !(Guide().current == index && Guide().showing()); t += 0.1f) Seconds(0.1f);
    return Guide().current == index && Guide().showing();
  }

  /// Does what lesson `index` asks.
  void DoLesson(int index) {
    switch (index) {
      case kWall:  // on the wall's "+", where the lesson points
        TapAt(OnScreen(The<AddAndUpgradePlayer>().addIcon->transform().position()));
        break;
      case kBoost:
        Tap("BoostButton");
        Frames(20);  // the panel slides out
        Tap("DoubleArrowButton");
        break;
      case kSpell:
        Tap("LightningButton");
        Frames(2);
        TapAt(OnScreen(ZoneNearestAnEnemy()));
        break;
      case kDrag: {
        const rt::Vector2 from = {rt::Screen::width() * 0.7f, rt::Screen::height() * 0.4f};
        const rt::Vector2 step = {rt::Screen::width() * 0.03f, 0.0f};
        input.PointerDown(from);
        Frames(1);
        for (int i = 1; i <= 10; ++i) {
          input.PointerMove(from - step * static_cast<float>(i));
          Frames(1);
        }
        input.PointerUp(from - step * 10.0f);
        Seconds(1.0f);  // the view follows
        break;
      }
      default:
        Tap("NextTipButton");
        break;
    }
    Frames(2);
  }

  rt::Vector3 ZoneNearestAnEnemy() {
    rt::Vector3 nearest{};
    float best = std::numeric_limits<float>::max();
    for (const SmartEnemyGrounded* enemy : runtime->FindObjectsOfType<SmartEnemyGrounded>())
      for (const auto& zone : AffectZoneManager::Instance->affectZoneList)
        if (const float d = std::fabs(zone->transform().position().x - enemy->transform().position().x); d < best) {
          best = d;
          nearest = zone->transform().position();
        }
    EXPECT_LT(best, std::numeric_limits<float>::max()) << "no enemy near a zone";
    return nearest;
  }
};

}  // namespace testing_support
