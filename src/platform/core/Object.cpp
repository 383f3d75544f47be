/*
 * Numbers objects from 1 upward and flags their liveness record on destruction.
 */
#include "platform/core/Object.h"

namespace rt {

namespace {
int nextInstanceId = 1;
}

Object::Object() : life_(std::make_shared<Liveness>()), id_(nextInstanceId++) {}

Object::~Object() { life_->alive = false; }

}  // namespace rt
