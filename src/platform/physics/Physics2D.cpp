/*
 * Looks the world up in the current runtime on every call.
 */
#include "platform/physics/Physics2D.h"

#include "platform/core/Runtime.h"

namespace rt {

PhysicsWorld& Physics2D::world() { return Runtime::Current().System<PhysicsWorld>(); }

}  // namespace rt
