#pragma once

#include <functional>
#include <string>

#include "platform/core/Object.h"

namespace rt {

class GameObject;

/// A stored object definition: a name and a builder that fills a fresh object (its
/// components, fields and children). Its instance identity is stable for the whole run.
class Template : public Object {
 public:
  using Builder = std::function<void(GameObject&)>;
  Template(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}

  const std::string& name() const { return name_; }
  void Build(GameObject& target) const {
    if (build_) build_(target);
  }

 private:
  friend class TemplateRegistry;
  std::string name_;
  Builder build_;
};

}  // namespace rt
