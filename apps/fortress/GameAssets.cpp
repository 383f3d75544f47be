#include "fortress/GameAssets.h"

#include <array>
#include <cstdlib>
#include <string_view>

#include "platform/assets/Assets.h"
#include "platform/core/Log.h"

namespace app {

namespace {
// Relative to the executable's folder: the installed layout (set by the install rules, which
// know bin/ and share/), then the build tree, where the build links "assets" beside the
// executable.
constexpr std::array<std::string_view, 2> kBesideExecutable = {FORTRESS_INSTALLED_ASSETS, "assets"};
}  // namespace

std::filesystem::path GameAssets::Choose(const CommandLine& options) {
  if (!options.assetDir.empty()) return options.assetDir;
  if (const char* fromEnvironment = std::getenv(kEnvironmentVariable); fromEnvironment && *fromEnvironment)
    return fromEnvironment;
  if (auto found = rt::Assets::FindBesideExecutable(kBesideExecutable)) return *found;
  return (rt::Assets::ExecutableFolder() / kBesideExecutable.front()).lexically_normal();
}

void GameAssets::Use(const CommandLine& options) {
  const std::filesystem::path folder = Choose(options);
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec))
    rt::Log::Warning("Assets: no folder " + folder.string() + " (give one with --assets DIR or " +
                     kEnvironmentVariable + ")");
  rt::Assets::UseFolder(folder);
}

}  // namespace app
