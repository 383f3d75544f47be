/*
 * Keeps templates by name in a map that owns each through unique_ptr, so returned references stay
 * valid as names are added.
 */
#include "platform/core/TemplateRegistry.h"

namespace rt {

const Template& TemplateRegistry::Register(const std::string& name, Template::Builder build) {
  auto it = templates_.find(name);
  if (it != templates_.end()) {
    // Only the builder is swapped, so pointers from Find keep working.
    it->second->build_ = std::move(build);
    return *it->second;
  }
  auto& slot = templates_[name];
  slot = std::make_unique<Template>(name, std::move(build));
  return *slot;
}

const Template* TemplateRegistry::Find(const std::string& name) const {
  auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : it->second.get();
}

}  // namespace rt
