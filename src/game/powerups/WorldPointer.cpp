#include "game/powerups/WorldPointer.h"

#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"

namespace {

// Whether the interface lies under the pointer now. The interface takes a press that lands
// on a widget that takes touches, so a press over one is never the battlefield's.
bool OverInterface(const rt::Runtime& runtime) {
  const rt::UiSystem* ui = runtime.FindSystem<rt::UiSystem>();
  return ui != nullptr && ui->IsPointerOverUi();
}

}  // namespace

bool WorldPointer::Down(const rt::Runtime& runtime) {
  return rt::Input::GetMouseButtonDown(0) && !OverInterface(runtime);
}

bool WorldPointer::Held(const rt::Runtime& runtime) { return rt::Input::GetMouseButton(0) && !OverInterface(runtime); }

bool WorldPointer::Up(const rt::Runtime& /*runtime*/) { return rt::Input::GetMouseButtonUp(0); }

rt::Vector3 WorldPointer::Position() { return rt::Input::mousePosition(); }
