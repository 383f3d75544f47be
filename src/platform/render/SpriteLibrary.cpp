/*
 * Turns a sprite name into a shared description with its natural size, read from the SVG's text
 * without rasterising it. A lookup tries the static cache first; on a miss the root tag is parsed
 * and the outcome, null included, is stored until the cache is cleared. Pivot and pixels per unit
 * keep their defaults, so a 200 pixel wide picture is 2 world units wide.
 */
#include "platform/render/SpriteLibrary.h"

#include <optional>
#include <regex>
#include <string>

#include "platform/assets/Assets.h"
#include "platform/core/Log.h"

namespace rt {

namespace {
// Reads width and height (in px or unitless) from the root element of an SVG; the
// viewBox serves when they are missing.
bool ReadSvgSize(const std::string& path, Vector2& size) {
  const std::optional<std::string> file = Assets::Read(path);
  if (!file) return false;
  const std::string head = file->substr(0, 2048);
  auto svg = head.find("<svg");
  if (svg == std::string::npos) return false;
  std::string tag = head.substr(svg, head.find('>', svg) - svg);
  std::smatch m;
  // The leading whitespace keeps names such as stroke-width from matching.
  static const std::regex w(R"(\swidth\s*=\s*["']([0-9.]+))");
  static const std::regex h(R"(\sheight\s*=\s*["']([0-9.]+))");
  static const std::regex vb(R"(viewBox\s*=\s*["']\s*[-0-9.]+[\s,]+[-0-9.]+[\s,]+([0-9.]+)[\s,]+([0-9.]+))");
  float width = 0;
  float height = 0;
  if (std::regex_search(tag, m, w)) width = std::stof(m[1]);
  if (std::regex_search(tag, m, h)) height = std::stof(m[1]);
  // One missing side is enough to take both from the viewBox, which keeps them in proportion: "0 0
  // 64 32" gives 64 by 32.
  if ((width <= 0 || height <= 0) && std::regex_search(tag, m, vb)) {
    width = std::stof(m[1]);
    height = std::stof(m[2]);
  }
  if (width <= 0 || height <= 0) return false;
  size = {width, height};
  return true;
}
}  // namespace

std::string SpriteLibrary::AssetPath(const std::string& name) { return "sprites/" + name + ".svg"; }

SpriteRef SpriteLibrary::Get(const std::string& name) {
  auto it = cache_.find(name);
  if (it != cache_.end()) return it->second;
  Vector2 size;
  SpriteRef sprite;
  const std::string path = AssetPath(name);
  if (ReadSvgSize(path, size)) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->pixelSize = size;
    sprite = s;
  } else {
    Log::Warning("Sprite '" + name + "' not found or unreadable: " + Assets::Describe(path));
  }
  cache_[name] = sprite;  // a missing sprite is remembered too, so it warns once
  return sprite;
}

// Sprites still held elsewhere stay valid, since the references are shared.
void SpriteLibrary::Clear() { cache_.clear(); }

}  // namespace rt
