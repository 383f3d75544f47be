#pragma once

#include <string>
#include <utility>

namespace rt {

/// One test of a transition against a parameter of the animator.
struct AnimatorCondition {
  enum class Mode {
    TriggerSet,  ///< the trigger is set (taking the transition clears it)
    BoolEquals,  ///< the bool equals `boolValue`
    Greater,     ///< the float or int is strictly above `threshold`
    Less,        ///< the float or int is strictly below `threshold`
    IntEquals,   ///< the int equals `intValue`
  };

  std::string parameter{};
  Mode mode = Mode::TriggerSet;
  bool boolValue = true;
  float threshold = 0.0f;
  int intValue = 0;

  static AnimatorCondition Trigger(std::string name) { return {std::move(name), Mode::TriggerSet}; }
  static AnimatorCondition Bool(std::string name, bool value) { return {std::move(name), Mode::BoolEquals, value}; }
  static AnimatorCondition Greater(std::string name, float threshold) {
    return {std::move(name), Mode::Greater, true, threshold};
  }
  static AnimatorCondition Less(std::string name, float threshold) {
    return {std::move(name), Mode::Less, true, threshold};
  }
  static AnimatorCondition IntEquals(std::string name, int value) {
    return {std::move(name), Mode::IntEquals, true, 0.0f, value};
  }
};

}  // namespace rt
