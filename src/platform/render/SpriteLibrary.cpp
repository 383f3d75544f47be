#include "platform/render/SpriteLibrary.h"

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "platform/core/Log.h"

namespace rt {

namespace {
std::filesystem::path& Folder() {
  static std::filesystem::path folder = std::filesystem::path(FORTRESS_ASSET_DIR) / "sprites";
  return folder;
}

// Reads width and height (in px or unitless) from the root element of an SVG; the
// viewBox serves when they are missing.
bool ReadSvgSize(const std::filesystem::path& path, Vector2& size) {
  std::ifstream in(path);
  if (!in) return false;
  std::string head(2048, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  auto svg = head.find("<svg");
  if (svg == std::string::npos) return false;
  std::string tag = head.substr(svg, head.find('>', svg) - svg);
  std::smatch m;
  static const std::regex w(R"(\swidth\s*=\s*["']([0-9.]+))");
  static const std::regex h(R"(\sheight\s*=\s*["']([0-9.]+))");
  static const std::regex vb(R"(viewBox\s*=\s*["']\s*[-0-9.]+[\s,]+[-0-9.]+[\s,]+([0-9.]+)[\s,]+([0-9.]+))");
  float width = 0;
  float height = 0;
  if (std::regex_search(tag, m, w)) width = std::stof(m[1]);
  if (std::regex_search(tag, m, h)) height = std::stof(m[1]);
  if ((width <= 0 || height <= 0) && std::regex_search(tag, m, vb)) {
    width = std::stof(m[1]);
    height = std::stof(m[2]);
  }
  if (width <= 0 || height <= 0) return false;
  size = {width, height};
  return true;
}
}  // namespace

void SpriteLibrary::SetFolder(const std::filesystem::path& folder) {
  Folder() = folder;
  cache_.clear();
}

const std::filesystem::path& SpriteLibrary::folder() { return Folder(); }

std::filesystem::path SpriteLibrary::PathOf(const std::string& name) { return Folder() / (name + ".svg"); }

SpriteRef SpriteLibrary::Get(const std::string& name) {
  auto it = cache_.find(name);
  if (it != cache_.end()) return it->second;
  Vector2 size;
  SpriteRef sprite;
  if (ReadSvgSize(PathOf(name), size)) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->pixelSize = size;
    sprite = s;
  } else {
    Log::Warning("Sprite '" + name + "' not found or unreadable: " + PathOf(name).string());
  }
  cache_[name] = sprite;  // a missing sprite is remembered too, so it warns once
  return sprite;
}

void SpriteLibrary::Clear() { cache_.clear(); }

}  // namespace rt
