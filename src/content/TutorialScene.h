#pragma once

namespace rt {
class Runtime;
}

namespace content {

/// "Tutorial": the first level, played on a scratch save (TutorialSandbox), with lessons
/// on the first moves (where enemies come from, that archers shoot by themselves, how to
/// spend experience, the boosts) and the first-shot hint. Its victory panel offers the way
/// home and a replay, never a next level.
class TutorialScene {
 public:
  TutorialScene() = delete;

  static constexpr const char* kName = "Tutorial";
  static constexpr const char* kGuide = "TutorialGuide";

  static void Register(rt::Runtime& runtime);
  static void Build(rt::Runtime& runtime);
};

}  // namespace content
