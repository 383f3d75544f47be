#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace content {

/// The tuning of the player's powers in a level (assets/powers.json): boost lengths, the
/// fast speed, the area spells and their slots, the camera's limits and the backdrop's
/// parallax. Read and checked as a whole: either every number is read, or there is one
/// error naming the file, the place and the field, and the game does not start (as with the
/// level and economy files). Unknown fields are refused, so a misspelt one cannot pass
/// unnoticed. Ranges: boost times whole seconds 0..3600; waits (autoHide, delayOnStart,
/// rate, activeTime, idleHint) 0..3600 s; coolDown above 0 and at most 3600 s; timeSpeedUp
/// 1..10 (faster, a frame's step carries an arrow past its target); a button's max and a
/// slot's beginPlayer 1..100 and 0..100; damages, speeds and sizes 0..1000000 (sizes above
/// 0); positions, limits and scales -1000000..1000000. The caps and the message form are
/// CheckedJsonReader's.
struct PowersConfig {
  struct Boosts {
    int doubleArrowTime = 25;
    int poisonArrowTime = 30;
    int freezeArrowTime = 30;
    float autoHide = 3.0f;
  };
  struct Zone {
    float coolDown = 3.0f;
    float damage = 10.0f;
    /// Pause between two passes (lightning and poison).
    float rate = 1.0f;
    /// Lifetime of the zone (lightning, poison) or of the freeze it gives (frost).
    float activeTime = 3.0f;
  };
  struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
  };
  struct Camera {
    float limitLeft = -6.0f;
    float limitRight = 1000.0f;
    float moveSpeed = 2.0f;
    float distanceScale = 1.0f;
    float idleHint = 5.0f;
    float parallaxBackground = 0.1f;
    float parallaxGround = 1.0f;
  };

  /// An archer slot on the fortress: its area is where its archers stand (y is the top of
  /// the wall they stand on) and what a touch finds; it holds the archer types in upgrade
  /// order (IDs of the economy's archer types).
  struct ArcherSlot : Rect {
    int beginPlayer = 0;
    std::vector<std::string> types;
  };
  /// A buy button of the HUD: the archer type it sells, how many may live at once and its
  /// waits. Its price is the type's.
  struct BuyButton {
    std::string type;
    int max = 5;
    float delayOnStart = 2.0f;
    float coolDown = 3.0f;
  };
  struct Archers {
    std::vector<ArcherSlot> slots;
    std::vector<BuyButton> buttons;
    /// Where a bought archer is put (it drops to the ground from there).
    std::vector<Rect> spawnPoints;
  };

  Boosts boosts;
  float timeSpeedUp = 2.0f;
  float zoneDelayOnStart = 2.0f;
  Zone lighting{3.0f, 10.0f, 1.0f, 3.0f};
  Zone frost{3.0f, 10.0f, 0.0f, 3.0f};
  Zone poison{3.0f, 10.0f, 0.5f, 3.0f};
  std::vector<Rect> zoneSlots;
  Camera camera;
  Archers archers;
};

class PowersFile {
 public:
  static constexpr const char* kAsset = "powers.json";
  /// Reads and checks a file of the assets (rt::Assets).
  static PowersFile LoadAsset(std::string_view assetPath = kAsset);
  /// Checks `text` as the content of a file called `fileName` (used in the error).
  static PowersFile Parse(std::string_view text, const std::string& fileName);
  /// Reads the asset and makes it the run's tuning (until the runtime ends); false (with the
  /// error logged) when bad, and the game does not start.
  static bool LoadCurrent(std::string_view assetPath = kAsset);
  /// The run's tuning: the one LoadCurrent read, or, when none was read yet, the asset read
  /// now (a bad file is logged and the built-in values are used).
  static const PowersConfig& Current();

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  const PowersConfig& config() const { return config_; }

 private:
  PowersConfig config_;
  std::string error_;
};

}  // namespace content
