#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorParameter.h"
#include "platform/anim/AnimatorState.h"
#include "platform/anim/AnimatorTransition.h"

namespace rt {

/// The data of a state machine that animators play: clips, parameters, states (one clip
/// each), transitions and a default state. Content code builds one per kind of object and
/// shares it (as shared_ptr<const>) among all the animators of that kind.
///
/// Each Add checks its record against what is already there, so add clips and parameters
/// first, then states, then transitions. A bad record (a duplicate name, a clip that is not
/// there, a condition on a parameter of another kind...) is logged as an error naming the
/// controller and the record, and left out; the rest of the controller works.
class AnimatorController {
 public:
  /// A transition with its names resolved, as animators evaluate it.
  struct Link {
    AnimatorTransition transition;
    int from = -1;  ///< state index; -1 for an any-state transition
    int to = -1;
    std::vector<int> parameters;  ///< parameter index of each condition
  };

  /// The name is only for log lines.
  explicit AnimatorController(std::string name = "");

  const std::string& name() const { return name_; }

  /// Adds a clip (its frames and events are sorted by time; event times are kept within
  /// the clip). Refused when the name is taken or the length is not positive.
  bool AddClip(AnimationClip clip);
  /// Adds a parameter; refused when the name is taken.
  bool AddParameter(AnimatorParameter parameter);
  bool AddTrigger(std::string name);
  bool AddBool(std::string name, bool defaultValue = false);
  bool AddFloat(std::string name, float defaultValue = 0.0f);
  bool AddInteger(std::string name, int defaultValue = 0);
  /// Adds a state; refused when the name is taken or its clip is not in this controller.
  /// The first state added is the default state until SetDefaultState names another.
  bool AddState(AnimatorState state);
  /// Adds a transition; refused when a state or a parameter it names is missing, when a
  /// condition does not suit its parameter's kind, or when it has neither conditions nor
  /// `atClipEnd` (it would fire every frame).
  bool AddTransition(AnimatorTransition transition);
  /// Makes a state the default: animators enter it on activation and when a clip that does
  /// not loop ends with nothing else to do. An unknown name is logged and changes nothing.
  bool SetDefaultState(const std::string& stateName);

  const std::vector<AnimationClip>& clips() const { return clips_; }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  const std::vector<Link>& transitions() const { return links_; }
  /// Index of the default state; -1 while there is no state.
  int defaultState() const { return defaultState_; }

  /// Indices by exact name; -1 when there is none.
  int FindClip(const std::string& clipName) const;
  int FindParameter(const std::string& parameterName) const;
  int FindState(const std::string& stateName) const;

  /// The clip a state plays.
  const AnimationClip& ClipOfState(int state) const;
  /// Indices into transitions(), each list in the order added. Animators try the any-state
  /// transitions first, then those of the state that plays; the first that holds is taken.
  const std::vector<int>& anyStateTransitions() const { return anyState_; }
  const std::vector<int>& transitionsFrom(int state) const { return outgoing_[static_cast<size_t>(state)]; }

 private:
  void Refuse(const std::string& what) const;

  std::string name_;
  std::vector<AnimationClip> clips_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<int> stateClips_;
  std::vector<Link> links_;
  std::vector<int> anyState_;
  std::vector<std::vector<int>> outgoing_;
  std::unordered_map<std::string, int> clipIndex_;
  std::unordered_map<std::string, int> parameterIndex_;
  std::unordered_map<std::string, int> stateIndex_;
  int defaultState_ = -1;
};

}  // namespace rt
