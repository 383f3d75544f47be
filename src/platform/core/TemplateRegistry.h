#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/core/Template.h"

namespace rt {

/// The named templates of the game ("HealthBar", an enemy, an effect...), registered by
/// content code at start.
class TemplateRegistry {
 public:
  /// Registers a template; registering a known name again replaces its builder and keeps
  /// its identity.
  const Template& Register(const std::string& name, Template::Builder build);
  /// nullptr for an unknown name.
  const Template* Find(const std::string& name) const;
  size_t size() const { return templates_.size(); }

 private:
  std::map<std::string, std::unique_ptr<Template>> templates_;
};

}  // namespace rt
