/*
 * Collects clips, parameters, states and transitions, checks each one as it is added and resolves
 * names to indices, so that playback can follow transitions without looking names up. Order
 * matters: a state's clip, and a transition's states and parameters, must be added before it. An
 * entry that fails a check is logged and left out with a false result, and what was added earlier
 * stays. The adding methods only append, so an index remains right as the controller grows.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"

namespace rt {

namespace {

int Lookup(const std::unordered_map<std::string, int>& index, const std::string& name) {
  auto it = index.find(name);
  return it == index.end() ? -1 : it->second;
}

// Animator::Holds picks the value to read by the mode and does not check for a mismatch, so an
// unsuitable pair has to be refused when the transition is added.
bool Suits(AnimatorCondition::Mode mode, AnimatorParameter::Kind kind) {
  using Mode = AnimatorCondition::Mode;
  using Kind = AnimatorParameter::Kind;
  switch (mode) {
    case Mode::TriggerSet:
      return kind == Kind::Trigger;
    case Mode::BoolEquals:
      return kind == Kind::Bool;
    case Mode::Greater:
    case Mode::Less:
      return kind == Kind::Float || kind == Kind::Int;
    case Mode::IntEquals:
      return kind == Kind::Int;
  }
  return false;
}

}  // namespace

AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {}

void AnimatorController::Refuse(const std::string& what) const {
  Log::Error("AnimatorController '" + name_ + "': " + what);
}

bool AnimatorController::AddClip(AnimationClip clip) {
  if (clipIndex_.count(clip.name)) {
    Refuse("clip '" + clip.name + "' is defined twice; the second is left out");
    return false;
  }
  // A clip without length would end and restart without time passing, for ever.
  if (!(clip.length > 0.0f)) {
    Refuse("clip '" + clip.name + "' has no length; it is left out");
    return false;
  }
  auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
  // SpriteAt and FireEvents stop at the first later entry, so both lists must be in time order. Of
  // frames with equal times the one listed last shows.
  std::stable_sort(clip.frames.begin(), clip.frames.end(), byTime);
  for (AnimationEvent& e : clip.events) {
    if (e.time >= 0.0f && e.time <= clip.length) continue;
    Refuse("event '" + e.operation + "' of clip '" + clip.name +
           "' lies outside the clip; it fires at the nearest end");
    // In a clip of 2 seconds an event at 2.5 moves to 2, and one at -1 moves to 0.
    e.time = std::clamp(e.time, 0.0f, clip.length);
  }
  // Sorted after the clamping, so events moved to the same end fire in the order they were listed,
  // not by their former times.
  std::stable_sort(clip.events.begin(), clip.events.end(), byTime);
  // The size before the push is the new clip's index, and the name must be read before the clip is
  // moved away.
  clipIndex_[clip.name] = static_cast<int>(clips_.size());
  clips_.push_back(std::move(clip));
  return true;
}

bool AnimatorController::AddParameter(AnimatorParameter parameter) {
  if (parameterIndex_.count(parameter.name)) {
    Refuse("parameter '" + parameter.name + "' is defined twice; the second is left out");
    return false;
  }
  parameterIndex_[parameter.name] = static_cast<int>(parameters_.size());
  parameters_.push_back(std::move(parameter));
  return true;
}

bool AnimatorController::AddTrigger(std::string name) {
  AnimatorParameter p;
  p.name = std::move(name);
  p.kind = AnimatorParameter::Kind::Trigger;
  return AddParameter(std::move(p));
}

bool AnimatorController::AddBool(std::string name, bool defaultValue) {
  AnimatorParameter p;
  p.name = std::move(name);
  p.kind = AnimatorParameter::Kind::Bool;
  // An Animator copies this value when it is made, given a controller or deactivated.
  p.defaultBool = defaultValue;
  return AddParameter(std::move(p));
}

bool AnimatorController::AddFloat(std::string name, float defaultValue) {
  AnimatorParameter p;
  p.name = std::move(name);
  p.kind = AnimatorParameter::Kind::Float;
  p.defaultFloat = defaultValue;
  return AddParameter(std::move(p));
}

bool AnimatorController::AddInteger(std::string name, int defaultValue) {
  AnimatorParameter p;
  p.name = std::move(name);
  p.kind = AnimatorParameter::Kind::Int;
  p.defaultInt = defaultValue;
  return AddParameter(std::move(p));
}

bool AnimatorController::AddState(AnimatorState state) {
  if (stateIndex_.count(state.name)) {
    Refuse("state '" + state.name + "' is defined twice; the second is left out");
    return false;
  }
  int clip = Lookup(clipIndex_, state.clip);
  if (clip < 0) {
    Refuse("state '" + state.name + "' plays clip '" + state.clip + "', which does not exist; the state is left out");
    return false;
  }
  stateIndex_[state.name] = static_cast<int>(states_.size());
  // The first state accepted is the default until SetDefaultState names another.
  if (defaultState_ < 0) defaultState_ = static_cast<int>(states_.size());
  states_.push_back(std::move(state));
  // states_, stateClips_ and outgoing_ grow together, so one state index serves all three.
  stateClips_.push_back(clip);
  outgoing_.emplace_back();
  return true;
}

bool AnimatorController::AddTransition(AnimatorTransition transition) {
  const std::string label = "transition from '" +
                            (transition.fromAnyState ? std::string("any state") : transition.from) + "' to '" +
                            transition.to + "'";
  Link link;
  // Here -1 stands both for "any state" and for a name not found, so the check below needs
  // fromAnyState to tell them apart.
  link.from = transition.fromAnyState ? -1 : Lookup(stateIndex_, transition.from);
  link.to = Lookup(stateIndex_, transition.to);
  if ((!transition.fromAnyState && link.from < 0) || link.to < 0) {
    Refuse(label + " names a state that does not exist; it is left out");
    return false;
  }
  // Holds is true for an empty condition list, so such a transition would be taken whenever it was
  // looked at.
  if (transition.conditions.empty() && !transition.atClipEnd) {
    Refuse(label + " has neither conditions nor the clip end; it is left out");
    return false;
  }
  for (const AnimatorCondition& c : transition.conditions) {
    int p = Lookup(parameterIndex_, c.parameter);
    if (p < 0) {
      Refuse(label + " tests parameter '" + c.parameter + "', which does not exist; it is left out");
      return false;
    }
    if (!Suits(c.mode, parameters_[static_cast<size_t>(p)].kind)) {
      Refuse(label + " tests parameter '" + c.parameter + "' in a way its kind does not allow; it is left out");
      return false;
    }
    // Holds and Take rely on this order matching the conditions. Nothing is stored in the
    // controller until every condition has passed, so a refusal leaves no trace.
    link.parameters.push_back(p);
  }
  // The index goes into one list only, chosen by the source, and each list keeps the order of
  // adding.
  const int index = static_cast<int>(links_.size());
  if (link.from < 0)
    anyState_.push_back(index);
  else
    outgoing_[static_cast<size_t>(link.from)].push_back(index);
  // Moved only now, because the checks above still read it.
  link.transition = std::move(transition);
  links_.push_back(std::move(link));
  return true;
}

bool AnimatorController::SetDefaultState(const std::string& stateName) {
  int s = Lookup(stateIndex_, stateName);
  if (s < 0) {
    Refuse("default state '" + stateName + "' does not exist; the default stays as it was");
    return false;
  }
  defaultState_ = s;
  return true;
}

// The index is not checked: it must be that of an added state, not the -1 of a failed search.
// Adding another clip may move the clips and leave the returned reference dangling.
const AnimationClip& AnimatorController::ClipOfState(int state) const {
  return clips_[static_cast<size_t>(stateClips_[static_cast<size_t>(state)])];
}

int AnimatorController::FindClip(const std::string& clipName) const { return Lookup(clipIndex_, clipName); }
int AnimatorController::FindParameter(const std::string& parameterName) const {
  return Lookup(parameterIndex_, parameterName);
}
int AnimatorController::FindState(const std::string& stateName) const { return Lookup(stateIndex_, stateName); }

}  // namespace rt
