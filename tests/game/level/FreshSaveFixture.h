#pragma once

#include "platform/store/MemoryStore.h"
#include "platform/store/Store.h"
#include "support/RuntimeFixture.h"

namespace testing_support {

/// A fresh runtime (whose run-wide values start fresh with it) with an empty save store as
/// the current one.
class FreshSaveFixture : public RuntimeFixture {
 protected:
  FreshSaveFixture() { rt::Store::SetCurrent(&store); }
  ~FreshSaveFixture() override { rt::Store::SetCurrent(nullptr); }

  rt::MemoryStore store;
};

}  // namespace testing_support
