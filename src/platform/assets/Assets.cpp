#include "platform/assets/Assets.h"

#include <SDL.h>

#include "platform/assets/FolderAssetSource.h"

namespace rt {

namespace {
// A function's static, not a class member, so tests may set the source from their static
// set-up before any other static of the runtime exists.
std::unique_ptr<AssetSource>& Current() {
  static std::unique_ptr<AssetSource> source;
  return source;
}
}  // namespace

void Assets::SetSource(std::unique_ptr<AssetSource> source) { Current() = std::move(source); }

void Assets::UseFolder(const std::filesystem::path& folder) { SetSource(std::make_unique<FolderAssetSource>(folder)); }

const AssetSource& Assets::source() {
  if (!Current()) UseFolder(ExecutableFolder() / "assets");
  return *Current();
}

std::optional<std::string> Assets::Read(std::string_view path) { return source().Read(path); }

std::string Assets::Describe(std::string_view path) { return source().Describe(path); }

std::filesystem::path Assets::ExecutableFolder() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::filesystem::path folder(base);
  SDL_free(base);
  return folder;
}

std::optional<std::filesystem::path> Assets::FindBesideExecutable(std::span<const std::string_view> relative) {
  const std::filesystem::path base = ExecutableFolder();
  for (std::string_view r : relative) {
    std::filesystem::path candidate = (base / r).lexically_normal();
    std::error_code ec;
    if (std::filesystem::is_directory(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

}  // namespace rt
