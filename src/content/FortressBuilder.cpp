#include "content/FortressBuilder.h"

#include <string>
#include <vector>

#include "content/Economy.h"
#include "game/level/FortrestLevel.h"
#include "game/level/TheFortrest.h"
#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"

namespace content {

namespace {
constexpr int kPictures = 4;
// Used for the box when the pictures cannot be read.
constexpr rt::Vector2 kFallbackSize{3.0f, 4.0f};

// The pictures of wall level `level`, intact to fallen: the first level's are "fortress_<band>",
// a higher level's "fortress_<level>_<band>", so a bought wall shows; a level past the drawn
// ones shows the strongest drawn.
std::string PictureName(int level, int band) {
  return "fortress_" + (level > 0 ? std::to_string(level) + "_" : std::string()) + std::to_string(band);
}
std::vector<rt::SpriteRef> Pictures(int level) {
  while (level > 0 && !rt::Assets::Read(rt::SpriteLibrary::AssetPath(PictureName(level, 0)))) --level;
  std::vector<rt::SpriteRef> pictures;
  for (int band = 0; band < kPictures; ++band) pictures.push_back(rt::SpriteLibrary::Get(PictureName(level, band)));
  return pictures;
}
}  // namespace

void BuildFortress(rt::Runtime& runtime, rt::Vector3 position) {
  // Hooks wait for the end of the construction, so the fortress takes this position as its
  // rest position.
  runtime.BeginConstruction();
  rt::GameObject& fortress = runtime.CreateObject("Fortress");
  fortress.transform().SetPosition(position);
  // The player's side: what the enemies' probes and strikes look for.
  if (const int player = rt::Layers::NameToLayer("Player"); player >= 0) fortress.layer = player;

  const std::vector<rt::SpriteRef> pictures = Pictures(0);

  auto& picture = fortress.AddComponent<rt::SpriteRenderer>();
  picture.sprite = pictures.front();

  auto& box = fortress.AddComponent<rt::BoxCollider2D>();
  box.size = picture.sprite ? picture.sprite->worldSize() : kFallbackSize;

  auto& walls = fortress.AddComponent<TheFortrest>();
  // The wall levels are the economy's: the number of wall upgrades bought picks one.
  for (float health : Economy::Current().wallLevels)
    walls.fortrestLevels.push_back(FortrestLevel{health, Pictures(static_cast<int>(walls.fortrestLevels.size()))});
  if (walls.fortrestLevels.empty()) walls.fortrestLevels.push_back(FortrestLevel{1000.0f, pictures});
  walls.fortrestSprite = &picture;
  walls.shakeX = true;
  walls.shakeY = false;
  runtime.EndConstruction();
}

}  // namespace content
