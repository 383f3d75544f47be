/*
 * Ties routines, timed calls and event handlers to one behaviour. Routines and calls are kept by
 * the runtime, reached through the game object, and each request passes this behaviour along to
 * say whose they are. Event handlers are held here by name and run inside HandleEvent, before it
 * returns.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace rt {

Behaviour::~Behaviour() = default;

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  if (!IsAlive() || !gameObject().activeInHierarchy()) {
    Log::Warning("Routine couldn't be started because the game object '" + gameObject().name + "' is inactive");
    return {};
  }
  return gameObject().runtime().routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
  auto s = handle.state();
  // A handle without state is ignored, and so is a routine that another behaviour owns.
  if (s && s->owner == this) s->Stop();
}

void Behaviour::StopAllRoutines() { gameObject().runtime().routines().StopAll(*this); }

void Behaviour::CallLater(const std::string& name, float delay, std::function<void()> operation) {
  // The -1 stands where CallRepeating passes its interval: this call does not repeat.
  gameObject().runtime().calls().Schedule(*this, name, delay, -1.0f, std::move(operation));
}

void Behaviour::CallRepeating(const std::string& name, float firstDelay, float interval,
                              std::function<void()> operation) {
  gameObject().runtime().calls().Schedule(*this, name, firstDelay, interval, std::move(operation));
}

void Behaviour::CancelCall(const std::string& name) { gameObject().runtime().calls().Cancel(*this, &name); }
// A null name means all calls of this behaviour, where CancelCall passes a single name.
void Behaviour::CancelAllCalls() { gameObject().runtime().calls().Cancel(*this, nullptr); }
bool Behaviour::IsCallPending(const std::string& name) const {
  return gameObject().runtime().calls().IsPending(*this, &name);
}
bool Behaviour::IsCallPending() const { return gameObject().runtime().calls().IsPending(*this, nullptr); }

void Behaviour::SetEventHandler(const std::string& eventName, std::function<void(const EventArgument&)> handler) {
  // A second handler for the same name replaces the first; if the first is running, HandleEvent's
  // pointer keeps it alive until it returns.
  eventHandlers_[eventName] = std::make_shared<const EventHandler>(std::move(handler));
}

void Behaviour::SetEventHandler(const std::string& eventName, std::function<void()> handler) {
  eventHandlers_[eventName] =
      std::make_shared<const EventHandler>([h = std::move(handler)](const EventArgument&) { h(); });
}

bool Behaviour::HandleEvent(const std::string& eventName, const EventArgument& argument) {
  auto it = eventHandlers_.find(eventName);
  if (it == eventHandlers_.end()) return false;
  // Shared, not copied: the handler may replace itself, and copying it would allocate.
  const std::shared_ptr<const EventHandler> handler = it->second;
  (*handler)(argument);
  // True says a handler was found and ran, whatever it did with the argument.
  return true;
}

}  // namespace rt
