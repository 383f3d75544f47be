#include "game/powerups/WorldPointer.h"

#include "platform/input/Input.h"

// The interface's routing runs before any hook of the frame and marks the presses it took,
// so the battlefield reads Input's world view: a press on a widget that takes touches never
// shows here, and a press that began on the battlefield stays the battlefield's up to its
// release, also when the pointer passes over the interface on the way.

bool WorldPointer::Down(const rt::Runtime& /*runtime*/) { return rt::Input::GetWorldPointerDown(); }

bool WorldPointer::Held(const rt::Runtime& /*runtime*/) { return rt::Input::GetWorldPointer(); }

bool WorldPointer::Up(const rt::Runtime& /*runtime*/) { return rt::Input::GetWorldPointerUp(); }

rt::Vector3 WorldPointer::Position() { return rt::Input::mousePosition(); }
