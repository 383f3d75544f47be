#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"

namespace core_tests {

/// A behaviour that appends "<label>.<hook>" to a shared log for every hook it receives,
/// so a test can compare the whole sequence of a lifetime.
class HookRecorder : public rt::Behaviour {
 public:
  HookRecorder(std::vector<std::string>& log, std::string label) : log_(&log), label_(std::move(label)) {}

  void OnCreate() override { Note("OnCreate"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void OnDestroy() override { Note("OnDestroy"); }

  void Note(const std::string& what) { log_->push_back(label_ + "." + what); }

 private:
  std::vector<std::string>* log_;
  std::string label_;
};

}  // namespace core_tests
