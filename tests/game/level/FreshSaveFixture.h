#pragma once

#include "game/level/GlobalValue.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Store.h"
#include "support/RuntimeFixture.h"

namespace testing_support {

/// A fresh runtime with an empty save store as the current one, and the run-wide values of
/// GlobalValue at their program-start values (they are statics and would leak between tests).
class FreshSaveFixture : public RuntimeFixture {
 protected:
  FreshSaveFixture() {
    rt::Store::SetCurrent(&store);
    ResetRunWideValues();
  }
  ~FreshSaveFixture() override {
    rt::Store::SetCurrent(nullptr);
    ResetRunWideValues();
  }

  static void ResetRunWideValues() {
    GlobalValue::levelPlaying = 1;
    GlobalValue::isSound = true;
    GlobalValue::isMusic = true;
    GlobalValue::isFirstOpenMainMenu = true;
    GlobalValue::worldPlaying = 1;
    GlobalValue::WorldReached = "WorldReached";
  }

  rt::MemoryStore store;
};

}  // namespace testing_support
