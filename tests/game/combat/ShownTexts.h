#pragma once

#include <string>
#include <vector>

#include "game/level/SpawnSystemHelper.h"
#include "game/ui/level/FloatingText.h"
#include "game/ui/level/FloatingTextManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace testing_support {

/// A floating-text manager and a pool of plain text instances, so tests can read the texts a
/// component asked for, in order. The pool is larger than any test needs, so no text is
/// taken over. The pool preloads before the first frame: run one frame before asking.
class ShownTexts {
 public:
  struct Shown {
    std::string text;
    rt::Color color;
    rt::Vector2 worldPoint;
  };

  explicit ShownTexts(rt::Runtime& runtime, int capacity = 64) {
    source_ = &runtime.templates().Register("TestFloatingText", [](rt::GameObject& o) {
      o.AddComponent<rt::RectTransform>();
      auto& label = o.AddComponent<rt::Text>();
      o.AddComponent<FloatingText>().floatingText = &label;
    });
    rt::GameObject& host = runtime.CreateObject("TextHost");
    auto& pool = host.AddComponent<SpawnSystemHelper>();
    pool.objectsToPreload = {source_};
    pool.objectsToPreloadTimes = {capacity};
    host.AddComponent<FloatingTextManager>().FloatingText = source_;
  }

  /// Every text shown so far, oldest first.
  std::vector<Shown> All() const {
    std::vector<Shown> out;
    if (!SpawnSystemHelper::instance) return out;
    for (const rt::Handle<rt::GameObject>& o :
         SpawnSystemHelper::instance->instantiatedObjects[source_->GetInstanceID()])
      if (o && o->activeSelf())
        if (auto* t = o->GetComponent<FloatingText>())
          out.push_back({t->floatingText->text, t->floatingText->color, t->currentPos});
    return out;
  }
  /// The words of every text shown so far, oldest first.
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const Shown& s : All()) out.push_back(s.text);
    return out;
  }

 private:
  const rt::Template* source_ = nullptr;
};

}  // namespace testing_support
