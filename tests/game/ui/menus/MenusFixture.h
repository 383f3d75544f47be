#pragma once

#include <gtest/gtest.h>

#include <string>

#include "content/GameContent.h"
#include "game/level/FreshSaveFixture.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputEvent.h"
#include "platform/ui/RectTransform.h"

namespace testing_support {

/// The whole game registered on a fresh runtime with an empty save: its scenes (the splash
/// first), templates, economy and level definitions. Helpers load a scene, press a widget
/// by its object's name as a finger would, and count the sounds heard.
class MenusFixture : public FreshSaveFixture {
 protected:
  MenusFixture() {
    EXPECT_TRUE(content::GameContent::Register(*runtime));
  }

  /// Loads the scene and runs its first frames (start hooks, first routines).
  void Enter(const std::string& scene, int frames = 2) {
    runtime->LoadScene(scene);
    Frames(frames);
  }
  std::string Scene() const { return runtime->activeScene().name; }

  /// Runs frames until the active scene is `scene` (at most `limit`); true when it came.
  bool RunUntilScene(const std::string& scene, int limit = 400) {
    for (int i = 0; i < limit && Scene() != scene; ++i) Frames(1);
    return Scene() == scene;
  }

  /// A press and release on the middle of the active object `name`, routed by the interface.
  void Tap(const std::string& name) {
    rt::GameObject* object = runtime->FindObject(name);
    ASSERT_NE(object, nullptr) << "no active object " << name;
    const rt::RectTransform* rect = object->GetComponent<rt::RectTransform>();
    ASSERT_NE(rect, nullptr) << name << " is no widget";
    TapAt(rect->screenRect().center());
  }
  void TapAt(rt::Vector2 point) {
    input.PointerDown(point);
    Frames(1);
    input.PointerUp(point);
    Frames(1);
  }

  template <class T>
  T& The() {
    T* found = runtime->FindObjectOfType<T>(true);
    EXPECT_NE(found, nullptr);
    return *found;
  }
  int Heard(const std::string& clip) { return runtime->System<rt::AudioSystem>().silent()->CountPlays(clip); }
};

}  // namespace testing_support
