// Feeds arbitrary bytes to the level file reader, and the same bytes to the economy's and the
// powers' (the three data files share one checked reader): each must refuse bad files with a
// short message and never crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/EconomyFile.h"
#include "content/EnemyTemplates.h"
#include "content/LevelFile.h"
#include "content/PowersFile.h"
#include "platform/core/Log.h"
#include "platform/core/TemplateRegistry.h"

namespace {

const rt::TemplateRegistry& Templates() {
  static const rt::TemplateRegistry* const templates = [] {
    auto* registry = new rt::TemplateRegistry();
    // The reader only asks whether a name is known, so empty builders do.
    for (std::string_view name : content::EnemyTemplates::kEnemies) {
      registry->Register(std::string(name), [](rt::GameObject&) {});
    }
    return registry;
  }();
  return *templates;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rt::Log::SetEcho(false);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const content::LevelFile file = content::LevelFile::Parse(text, "levels.json", Templates());
  // A refusal is one short line; an accepted file has levels and no error.
  if (!file.ok()) {
    if (file.error().size() > 1024 || !file.levels().empty()) std::abort();
  }
  const content::EconomyFile economy = content::EconomyFile::Parse(text, "economy.json");
  if (!economy.ok() && economy.error().size() > 1024) std::abort();
  const content::PowersFile powers = content::PowersFile::Parse(text, "powers.json");
  if (!powers.ok() && (powers.error().size() > 1024 || !powers.config().archers.slots.empty())) std::abort();
  rt::Log::Clear();
  return 0;
}
