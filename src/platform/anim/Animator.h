#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"

namespace rt {

/// Plays an AnimatorController on its object: keeps the parameter values, the state that
/// plays and its clip time, and calls the clip events on the object's behaviours. The
/// AnimationSystem advances it once a frame, in the animation phase, by the scaled frame
/// time: at time scale 0 nothing moves, no transition is taken and no event fires. It
/// plays only once it has had its start hook.
///
/// Activation enters the default state at time 0; deactivation forgets the state and puts
/// every parameter back to its default, so a pooled object plays from the start each time
/// it comes back. Names are exact and case-sensitive; a name the controller lacks changes
/// nothing and is logged once per animator and name.
///
/// An event calls Behaviour::HandleEvent on every enabled behaviour of the same object that
/// has had its start hook, in the order they were added; one that none of them handles is skipped with a warning once
/// per animator and event name. A handler that deactivates or destroys the object, or that
/// starts another state, ends this animator's playback for the frame.
class Animator : public Component {
 public:
  /// Usually made with its controller: `object.AddComponent<Animator>(controller)`.
  explicit Animator(std::shared_ptr<const AnimatorController> controller = nullptr);

  /// The controller played; it may be shared with other animators and never changes.
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
  /// Plays another controller (or none): the parameters take its defaults, and an active
  /// animator enters its default state at once.
  void SetController(std::shared_ptr<const AnimatorController> controller);

  /// Multiplies the rate of every state; negative counts as 0. Transitions still happen
  /// at 0, but no clip time passes.
  float speed = 1.0f;

  // ---- Parameters: read by the transitions of the next animation phase ----------------

  /// Sets a trigger; it stays set until a transition that tests it is taken, or until
  /// ResetTrigger or deactivation.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  /// The value; false for a name the controller lacks (or that is not a bool).
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;

  // ---- Playback --------------------------------------------------------------------------

  /// Starts a state at time 0 now, whatever plays; its events from time 0 on fire in the
  /// next animation phase. An inactive animator or an unknown state logs and ignores it.
  void Play(const std::string& stateName);
  /// True from activation with a controller (the default state entered) to deactivation.
  bool isInitialized() const { return state_ >= 0; }
  /// The state that plays; empty when not initialised.
  const std::string& currentStateName() const;
  /// The clip that plays; nullptr when not initialised.
  const AnimationClip* currentClip() const;
  /// Seconds into the current clip (at clip speed 1); 0 when not initialised.
  float currentClipTime() const;
  /// Loops completed plus the fraction of the current pass: 0.5 halfway through the first
  /// pass, 1 at the end of a clip that does not loop, 2.25 a quarter into the third loop.
  float normalizedTime() const;
  /// The sprite a renderer shows now; empty when nothing plays or the clip has no frames.
  const std::string& currentSpriteName() const;

  // ---- Clips -----------------------------------------------------------------------------

  /// Length in seconds of the controller's clip with this name; 0, with a warning once per
  /// name, when there is none. Also works while the animator is inactive.
  float GetClipLength(const std::string& clipName) const;
  /// The controller's clips in the order added; empty without a controller.
  const std::vector<AnimationClip>& clips() const;

  /// Joins the AnimationSystem.
  void OnCreate() override;
  /// Enters the controller's default state at time 0.
  void OnEnable() override;
  /// Forgets the state and puts the parameters back to their defaults.
  void OnDisable() override;

 private:
  friend class AnimationSystem;
  struct Value {
    bool b = false;
    float f = 0.0f;
    int i = 0;
  };

  /// One frame of playback: the transitions, then the clip time with its events.
  void Advance(float deltaTime);
  void Enter(int state);
  int ChooseTransition(bool atClipEnd) const;
  bool Holds(const AnimatorController::Link& link) const;
  void Take(int transition);
  /// False when a handler stopped the playback (deactivated, destroyed, restarted it).
  bool FireEvents(const AnimationClip& clip, double from, double to, bool includeEnd, std::uint64_t epoch);
  bool Dispatch(const AnimationEvent& event, std::uint64_t epoch);
  void ResetValues();
  int ParameterIndex(const std::string& name, AnimatorParameter::Kind kind) const;
  void WarnOnce(const std::string& key, const std::string& text) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Value> values_;
  int state_ = -1;
  double time_ = 0.0;
  int loops_ = 0;
  /// The state holds the last frame of its clip.
  bool ended_ = false;
  bool active_ = false;
  /// Counts state changes, so playback notices when a handler restarted it.
  std::uint64_t epoch_ = 0;
  mutable std::unordered_set<std::string> warned_;
};

}  // namespace rt
