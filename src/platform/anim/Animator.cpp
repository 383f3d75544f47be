/*
 * Walks an animator through the states of a shared controller: callers change parameter values,
 * the state or the controller, and Advance turns these into transitions, clip time and events.
 * Advance first takes at most one transition, then spends the frame time clip by clip, firing
 * events through FireEvents and Dispatch and choosing again at each clip end. States and
 * parameters are held as indices into the controller, with values_ parallel to its parameters.
 * Since event handlers may change any of this in mid-walk, each state change raises epoch_, and a
 * walk that finds it changed stops.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace rt {

namespace {

// Handed out by reference while no state plays, so it has to outlive the calls.
const std::string kNoName;

const char* KindName(AnimatorParameter::Kind kind) {
  switch (kind) {
    case AnimatorParameter::Kind::Trigger:
      return "trigger";
    case AnimatorParameter::Kind::Bool:
      return "bool";
    case AnimatorParameter::Kind::Float:
      return "float";
    case AnimatorParameter::Kind::Int:
      return "integer";
  }
  return "parameter";
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) : controller_(std::move(controller)) {
  ticks_ = false;
  ResetValues();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  ResetValues();
  // The old index means nothing in the new controller. The epoch is raised here as well as in
  // Enter, so a walk whose event handler swapped in a controller without states still stops,
  // instead of going on with state_ at -1.
  state_ = -1;
  ++epoch_;
  if (active_ && controller_ && controller_->defaultState() >= 0) Enter(controller_->defaultState());
}

void Animator::OnCreate() { gameObject().runtime().System<AnimationSystem>().Add(*this); }

void Animator::OnEnable() {
  // Set before the early returns, so that a controller given later through SetController is
  // entered at once.
  active_ = true;
  if (!controller_) return;
  // AddState makes the first state the default, so a negative index means that there are none.
  if (controller_->defaultState() < 0) {
    WarnOnce("controller", "Animator on '" + name() + "': controller '" + controller_->name() + "' has no states");
    return;
  }
  Enter(controller_->defaultState());
}

void Animator::OnDisable() {
  active_ = false;
  // Play, Advance and the getters take -1 as "nothing plays".
  state_ = -1;
  ++epoch_;
  ResetValues();
}

// ---- Parameters ------------------------------------------------------------------------

void Animator::ResetValues() {
  // Rebuilt in the order of the controller's parameters, because one index serves both lists.
  values_.clear();
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters())
    values_.push_back({p.defaultBool, p.defaultFloat, p.defaultInt});
}

// The callers' keys start with the sort of thing that is wrong, so a name missing both as a clip
// and as a state is reported for each. The keys are kept through deactivation and a change of
// controller.
void Animator::WarnOnce(const std::string& key, const std::string& text) const {
  if (warned_.insert(key).second) Log::Warning(text);
}

// Returns -1, after a warning, for an unknown name or the wrong kind; callers test for that before
// they index values_. The kind check also keeps SetBool off triggers, which share the field `b`
// with bools.
int Animator::ParameterIndex(const std::string& name, AnimatorParameter::Kind kind) const {
  const int p = controller_ ? controller_->FindParameter(name) : -1;
  if (p < 0) {
    WarnOnce("parameter " + name, "Animator: parameter '" + name + "' does not exist");
    return -1;
  }
  if (controller_->parameters()[static_cast<size_t>(p)].kind != kind) {
    WarnOnce("kind " + name, "Animator: parameter '" + name + "' is not a " + KindName(kind));
    return -1;
  }
  return p;
}

void Animator::SetTrigger(const std::string& name) {
  if (int p = ParameterIndex(name, AnimatorParameter::Kind::Trigger); p >= 0) values_[static_cast<size_t>(p)].b = true;
}

void Animator::ResetTrigger(const std::string& name) {
  if (int p = ParameterIndex(name, AnimatorParameter::Kind::Trigger); p >= 0) values_[static_cast<size_t>(p)].b = false;
}

void Animator::SetBool(const std::string& name, bool value) {
  if (int p = ParameterIndex(name, AnimatorParameter::Kind::Bool); p >= 0) values_[static_cast<size_t>(p)].b = value;
}

bool Animator::GetBool(const std::string& name) const {
  const int p = ParameterIndex(name, AnimatorParameter::Kind::Bool);
  return p >= 0 && values_[static_cast<size_t>(p)].b;
}

void Animator::SetFloat(const std::string& name, float value) {
  if (int p = ParameterIndex(name, AnimatorParameter::Kind::Float); p >= 0) values_[static_cast<size_t>(p)].f = value;
}

float Animator::GetFloat(const std::string& name) const {
  const int p = ParameterIndex(name, AnimatorParameter::Kind::Float);
  return p >= 0 ? values_[static_cast<size_t>(p)].f : 0.0f;
}

void Animator::SetInteger(const std::string& name, int value) {
  if (int p = ParameterIndex(name, AnimatorParameter::Kind::Int); p >= 0) values_[static_cast<size_t>(p)].i = value;
}

int Animator::GetInteger(const std::string& name) const {
  const int p = ParameterIndex(name, AnimatorParameter::Kind::Int);
  return p >= 0 ? values_[static_cast<size_t>(p)].i : 0;
}

// ---- Playback --------------------------------------------------------------------------

void Animator::Play(const std::string& stateName) {
  const int s = controller_ ? controller_->FindState(stateName) : -1;
  if (s < 0) {
    WarnOnce("state " + stateName, "Animator: state '" + stateName + "' does not exist");
    return;
  }
  // Tested after the name, so a wrong name is reported even while nothing plays.
  if (state_ < 0) {
    WarnOnce("play " + stateName,
             "Animator on '" + name() + "': Play('" + stateName + "') ignored while the animator is inactive");
    return;
  }
  // Naming the state that already plays restarts it. Parameters and set triggers stay as they are.
  Enter(s);
}

// Raises the epoch even when the state stays the same, since comparing state_ alone would miss a
// restart from within an event handler.
void Animator::Enter(int state) {
  state_ = state;
  time_ = 0.0;
  loops_ = 0;
  ended_ = false;
  ++epoch_;
}

const std::string& Animator::currentStateName() const {
  return state_ < 0 ? kNoName : controller_->states()[static_cast<size_t>(state_)].name;
}

const AnimationClip* Animator::currentClip() const { return state_ < 0 ? nullptr : &controller_->ClipOfState(state_); }

float Animator::currentClipTime() const { return static_cast<float>(time_); }

float Animator::normalizedTime() const {
  if (state_ < 0) return 0.0f;
  // AddClip refuses clips without a positive length, so this never divides by zero.
  return static_cast<float>(loops_ + time_ / static_cast<double>(controller_->ClipOfState(state_).length));
}

const std::string& Animator::currentSpriteName() const {
  return state_ < 0 ? kNoName : controller_->ClipOfState(state_).SpriteAt(time_);
}

float Animator::GetClipLength(const std::string& clipName) const {
  const int c = controller_ ? controller_->FindClip(clipName) : -1;
  if (c < 0) {
    WarnOnce("clip " + clipName, "Animator: clip '" + clipName + "' does not exist");
    return 0.0f;
  }
  return controller_->clips()[static_cast<size_t>(c)].length;
}

const std::vector<AnimationClip>& Animator::clips() const {
  static const std::vector<AnimationClip> none;
  return controller_ ? controller_->clips() : none;
}

// ---- Advancing -------------------------------------------------------------------------

bool Animator::Holds(const AnimatorController::Link& link) const {
  // The parameter index at `i` belongs to the condition at `i`; AddTransition fills them in that
  // order. Without conditions the loop is skipped and the answer is true, which leaves the clip
  // end as the only requirement.
  for (size_t i = 0; i < link.parameters.size(); ++i) {
    const AnimatorCondition& c = link.transition.conditions[i];
    const Value& v = values_[static_cast<size_t>(link.parameters[i])];
    const bool isInt =
        controller_->parameters()[static_cast<size_t>(link.parameters[i])].kind == AnimatorParameter::Kind::Int;
    // Greater and Less serve both number kinds, so an int is compared as a float: 3 is above a
    // threshold of 2.5.
    const float number = isInt ? static_cast<float>(v.i) : v.f;
    bool ok = false;
    switch (c.mode) {
      case AnimatorCondition::Mode::TriggerSet:
        ok = v.b;
        break;
      case AnimatorCondition::Mode::BoolEquals:
        ok = v.b == c.boolValue;
        break;
      case AnimatorCondition::Mode::Greater:
        ok = number > c.threshold;
        break;
      case AnimatorCondition::Mode::Less:
        ok = number < c.threshold;
        break;
      case AnimatorCondition::Mode::IntEquals:
        ok = v.i == c.intValue;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

int Animator::ChooseTransition(bool atClipEnd) const {
  const auto& links = controller_->transitions();
  // Transitions from any state go before those of the current state, and within each list the
  // first that holds wins.
  for (int t : controller_->anyStateTransitions()) {
    const auto& link = links[static_cast<size_t>(t)];
    // Otherwise a transition on a bool that stays true would restart its own target every frame.
    if (link.to == state_ && !link.transition.canTransitionToSelf) continue;
    if (link.transition.atClipEnd && !atClipEnd) continue;
    if (Holds(link)) return t;
  }
  for (int t : controller_->transitionsFrom(state_)) {
    const auto& link = links[static_cast<size_t>(t)];
    if (link.transition.atClipEnd && !atClipEnd) continue;
    if (Holds(link)) return t;
  }
  return -1;
}

void Animator::Take(int transition) {
  const auto& link = controller_->transitions()[static_cast<size_t>(transition)];
  // Only the triggers this transition tests are used up; other set triggers wait for a later
  // transition.
  for (size_t i = 0; i < link.parameters.size(); ++i)
    if (link.transition.conditions[i].mode == AnimatorCondition::Mode::TriggerSet)
      values_[static_cast<size_t>(link.parameters[i])].b = false;
  Enter(link.to);
}

void Animator::Advance(float deltaTime) {
  // The negated test also turns away a NaN frame time.
  if (!(deltaTime > 0.0f) || state_ < 0 || !hasStarted() || !isActiveAndEnabled()) return;
  // A handler may swap the controller; this one must outlive the walk over its clips.
  const std::shared_ptr<const AnimatorController> keep = controller_;
  // At most one transition is taken before time moves, and the new state then gets the whole
  // frame. Passing ended_ lets a held clip still leave through a clip-end transition whose
  // conditions come true frames later.
  if (int t = ChooseTransition(ended_); t >= 0) Take(t);

  // Time left in this frame, in animator seconds; each state spends it at its own rate.
  double remaining = static_cast<double>(deltaTime) * std::max(0.0f, speed);
  // With an endless remainder a looping clip would go round for ever.
  if (!std::isfinite(remaining)) return;
  while (remaining > 0.0 && !ended_) {
    const AnimatorState& state = keep->states()[static_cast<size_t>(state_)];
    const AnimationClip& clip = keep->ClipOfState(state_);
    const double rate = std::max(0.0f, state.speed);
    // An infinite rate would never use the frame up.
    if (!(rate > 0.0) || !std::isfinite(rate)) break;
    const double length = clip.length;
    const double from = time_;
    // Read afresh in each round, because Take and Enter below raise it as part of normal playback;
    // only a change during this round's events means that a handler stepped in.
    const std::uint64_t epoch = epoch_;
    if (from + remaining * rate < length) {
      // Time is moved before the events run, so handlers see where playback is.
      time_ = from + remaining * rate;
      remaining = 0.0;
      if (!FireEvents(clip, from, time_, false, epoch)) return;
      break;
    }
    // Converts the clip time used back to animator seconds. With length 1, `from` 0.9, rate 2 and
    // 0.3 remaining, the clip needs 0.05, so 0.25 goes to what follows.
    remaining -= (length - from) / rate;
    time_ = length;
    if (!FireEvents(clip, from, length, true, epoch)) return;

    // The clip, or one loop of it, has ended; the rest of the frame goes to what follows.
    if (int t = ChooseTransition(true); t >= 0) {
      // A transition comes before looping, so it can leave a looping clip at the end of any pass.
      Take(t);
    } else if (clip.looping) {
      // Looping is not an entry: the epoch and ended_ stay as they are, and events at time 0 fire
      // in the next pass.
      time_ = 0.0;
      ++loops_;
    } else if (state.whenClipEnds == AnimatorState::ClipEnd::Hold) {
      // time_ stays at the clip's length, so the last sprite keeps showing, and the loop condition
      // keeps the end events from firing again.
      ended_ = true;
    } else {
      // This may be the same state again, which then restarts with its loop count at 0.
      Enter(keep->defaultState());
    }
  }
}

bool Animator::FireEvents(const AnimationClip& clip, double from, double to, bool includeEnd, std::uint64_t epoch) {
  // Each pass covers [from, to): the next pass starts where this one stopped, so an event
  // on the boundary fires once. Only a pass that reaches the clip's end includes the end.
  for (const AnimationEvent& e : clip.events) {
    const double at = e.time;
    if (at < from) continue;
    // Stopping here relies on the events being in time order, which AddClip sees to.
    if (at > to || (at == to && !includeEnd)) break;
    if (!Dispatch(e, epoch)) return false;
  }
  return true;
}

bool Animator::Dispatch(const AnimationEvent& event, std::uint64_t epoch) {
  bool handled = false;
  // Read by index with the length taken first, not copied: handlers may add components (the
  // list may move) but never remove any before the end of the frame.
  const auto& components = gameObject().components();
  const size_t count = components.size();
  for (size_t i = 0; i < count; ++i) {
    auto* b = dynamic_cast<Behaviour*>(components[i].get());
    // One added after the animator started hears nothing until its own start hook.
    if (b == nullptr || !b->IsAlive() || !b->enabled() || !b->hasStarted()) continue;
    // The event goes on to the remaining behaviours after one has handled it.
    if (b->HandleEvent(event.operation, event.argument)) handled = true;
    // The handler may have deactivated or destroyed the object, or restarted playback.
    if (!IsAlive() || !isActiveAndEnabled() || epoch_ != epoch) return false;
  }
  // A missing receiver only warns; the walk continues with the next event.
  if (!handled)
    WarnOnce("event " + event.operation,
             "Animation event '" + event.operation + "' has no receiver on '" + name() + "'");
  return true;
}

}  // namespace rt
