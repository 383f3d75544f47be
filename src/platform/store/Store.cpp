#include "platform/store/Store.h"

#include "platform/store/MemoryStore.h"

namespace rt {

namespace {
// Never destroyed before exit: callers may keep the reference Current() gave them.
MemoryStore& ProcessStore() {
  static MemoryStore store;
  return store;
}
}  // namespace

Store::~Store() {
  if (current_ == this) current_ = nullptr;
}

Store& Store::Current() { return current_ != nullptr ? *current_ : ProcessStore(); }

void Store::SetCurrent(Store* store) { current_ = store; }

}  // namespace rt
