#include "content/PlaceholderEnemyTemplates.h"

#include <string>

namespace content {

// PLACEHOLDER: remove once the enemy templates of these names are registered for real.
void PlaceholderEnemyTemplates::Register(rt::TemplateRegistry& templates) {
  for (std::string_view name : kNames) templates.Register(std::string(name), [](rt::GameObject&) {});
}

}  // namespace content
