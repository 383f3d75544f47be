#include "game/ui/menus/SaveReset.h"

#include <functional>

#include "game/level/GlobalValue.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/store/Store.h"
#include "platform/store/StoreTransaction.h"

namespace {

// The frame in which a reset was asked for (run-wide, so a new runtime, whose frames count
// from 0 again, starts with none); a reset always ends with the frame it was asked in, so a
// stale number (a host destroyed before its wait ended) blocks nothing later.
struct PendingReset {
  int frame = -1;
};
int& pendingFrame() { return rt::Runtime::Current().RunWide<PendingReset>().frame; }

// The routine is a member function: clang 14 cannot emit a free coroutine once coverage
// instrumentation and the function sanitizer are both on, as in the fuzzing build.
struct Eraser {
  rt::Routine AtEndOfFrame(std::string kind, std::function<void()> erase, int buildIndex) const {
    co_await rt::WaitEndOfFrame{};
    {
      rt::StoreTransaction tx(rt::Store::Current());
      erase();
      if (!tx.Commit()) rt::Log::Error("Reset: the save file could not take the reset; it is tried again later");
    }
    rt::Trace::Emit("reset", {{"kind", kind}});
    rt::Runtime& runtime = rt::Runtime::Current();
    runtime.LoadScene(buildIndex >= 0 ? buildIndex : runtime.activeScene().buildIndex);
    pendingFrame() = -1;
  }
};
// Lives for the whole program, so a routine's frame never points at a dead object.
constexpr Eraser kEraser;

void Begin(rt::Behaviour& host, std::string kind, std::function<void()> erase, int buildIndex) {
  if (SaveReset::IsPending()) return;  // one reset per frame; the second would erase the same save again
  pendingFrame() = rt::Time::frameCount();
  host.StartRoutine(kEraser.AtEndOfFrame(std::move(kind), std::move(erase), buildIndex));
}

}  // namespace

void SaveReset::EraseAllAndLoad(rt::Behaviour& host, int buildIndex) {
  Begin(host, "all", [] { rt::Store::Current().DeleteAll(); }, buildIndex);
}

void SaveReset::ResetProgressAndReload(rt::Behaviour& host) {
  Begin(
      host, "progress",
      [] {
        GlobalValue::isNewGame(false);
        GlobalValue::LevelPass(0);
      },
      -1);
}

bool SaveReset::IsPending() {
  const int frame = pendingFrame();
  return frame >= 0 && frame == rt::Time::frameCount();
}
