#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace rt {

/// The argument an animation event hands to its operation (unused fields stay empty).
struct EventArgument {
  int intValue = 0;
  float floatValue = 0.0f;
  std::string stringValue{};
};

/// A script component: a component with timed routines, delayed calls by name and named
/// operations that animation events can call.
class Behaviour : public Component {
 public:
  ~Behaviour() override;

  /// Starts a routine: it runs at once up to its first wait. Refused (with a warning) when
  /// the object is inactive. Deactivation and destruction end it.
  RoutineHandle StartRoutine(Routine routine);
  /// Stops one routine; safe from inside that routine or another one. A routine stopped
  /// while it runs finishes the code up to its next co_await and never resumes.
  void StopRoutine(const RoutineHandle& handle);
  /// Stops every routine of this behaviour; safe from inside one of them.
  void StopAllRoutines();

  /// Calls `operation` once after `delay` seconds of scaled time. Delayed calls survive
  /// deactivation; they end only when cancelled or when the behaviour is destroyed.
  void CallLater(const std::string& name, float delay, std::function<void()> operation);
  /// Calls `operation` after `firstDelay` seconds, then every `interval` seconds.
  void CallRepeating(const std::string& name, float firstDelay, float interval, std::function<void()> operation);
  /// Cancels every pending call with this name.
  void CancelCall(const std::string& name);
  void CancelAllCalls();
  bool IsCallPending(const std::string& name) const;
  bool IsCallPending() const;

  /// Registers the operation an animation event of this name calls.
  void SetEventHandler(const std::string& eventName, std::function<void(const EventArgument&)> handler);
  void SetEventHandler(const std::string& eventName, std::function<void()> handler);
  /// Runs the named event operation; false when this behaviour has none of that name.
  bool HandleEvent(const std::string& eventName, const EventArgument& argument = {});

 private:
  using EventHandler = std::function<void(const EventArgument&)>;
  std::unordered_map<std::string, std::shared_ptr<const EventHandler>> eventHandlers_;
};

}  // namespace rt
