#pragma once

namespace rt {
class Runtime;
}

namespace content {

/// "Tutorial": the first level as a guided practice, played on a scratch save
/// (TutorialSandbox). Its lessons wait, the game slowed, until the player has done what
/// each points at (an archer on the wall, a boost, a spell on the enemies, a drag of the
/// field); its coins are not shown, as they are a practice purse; its end brings no advert,
/// and its victory panel offers the way home and a replay, never a next level.
class TutorialScene {
 public:
  TutorialScene() = delete;

  static constexpr const char* kName = "Tutorial";
  static constexpr const char* kGuide = "TutorialGuide";

  static void Register(rt::Runtime& runtime);
  static void Build(rt::Runtime& runtime);
};

}  // namespace content
