#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/input/InputSource.h"

namespace rt {
class GameObject;
}

namespace autoplay {

class ScreenView;

/// The built-in player. It is an input source: at the start of each frame it looks at the
/// screen (ScreenView: what the last frame drew) and, like a person with one finger, taps
/// the interface or the battlefield - a press in one frame, its release in the next, then a
/// moment to look again. Its presses go through the same routing as a person's, so every
/// run of it also tries the real interface.
///
/// What it does, first match wins, while the level is being played:
/// 1. A spell is being aimed: tap the zone slot with the most enemies in it.
/// 2. A bought archer waits for its place: tap the next shown spawn point.
/// 3. An archer slot shows its marker (an archer or the next one is affordable): tap it.
/// 4. A buy button is ready (affordable, not full, cooled down): press it.
/// 5. A spell is ready and an enemy stands in a zone slot: press that spell's button.
/// 6. A boost is in stock and idle and enemies are in view (three or more): press it,
///    opening the boost panel first.
/// Otherwise it waits. Outside a level and while the level is paused it presses nothing.
/// When the level is over it presses nothing either, unless it plays on (the window run):
/// then it closes the advert shown at the level's end (when it may), and presses the victory
/// panel's next-level button, or the failure panel's restart.
///
/// It plays at one of three skills. The expert does all of the above at once, as soon as it
/// sees it. The casual player reacts about a second after it looks, makes at most
/// kCasualTaps taps a minute, now and then takes the second-best slot or button, and saves
/// its boosts until the fortress's bar shows it hurt. The novice only buys, places and
/// upgrades archers (rules 2-4), at the casual player's pace. The slower players draw their
/// delays and slips from a stream of their own seeded by the run's seed, so a seed gives the
/// same presses every time and the game's own random numbers are left alone.
///
/// It may be limited to some archer types (LimitArchers): it then places only archers of
/// those types, leaves a slot alone once its next archer would be of another type, and
/// never presses another type's buy button. The rest of its play is its skill's.
///
/// Placed over another source (the window's), it passes that source's events on first, so
/// a person can still close the window or press along.
class AutoPlayer : public rt::InputSource {
 public:
  /// The pointer it presses with: a finger, so a window's mouse stays the person's.
  static constexpr int kFinger = 1;
  /// Frames between a release and the next press: the time to look again.
  static constexpr int kLookFrames = 15;

  /// Frames in a second of play, the unit of the slower players' pace.
  static constexpr int kFramesPerSecond = 60;
  /// Taps the casual player and the novice make at most in any minute of frames.
  static constexpr int kCasualTaps = 6;

  enum class Skill { Expert, Casual, Novice };
  /// The skill a flag's value names ("expert", "casual", "novice"); nothing for another word.
  static std::optional<Skill> SkillNamed(std::string_view name);

  /// `playOn`: go on to the next level after a win, and try a lost level again. `seed` draws
  /// the slower players' delays and slips; the expert never uses it.
  explicit AutoPlayer(rt::InputSource* passedOn = nullptr, bool playOn = false, Skill skill = Skill::Expert,
                      uint32_t seed = 1);

  void Poll(std::vector<rt::InputEvent>& out) override;

  /// What it pressed, one line per press ("frame 120: lightning button"), for tests and
  /// for a person watching a run; empty when the log is not kept.
  const std::vector<std::string>& presses() const { return presses_; }
  /// Whether each press is written to presses() (it is unless told otherwise). A run that
  /// does not read the log leaves it off, so a long run's log does not grow without end and
  /// a press allocates nothing.
  void KeepLog(bool keep) { keepLog_ = keep; }
  /// How many presses it has made.
  int pressCount() const { return pressCount_; }
  /// The archer types (their IDs) it places from now on; empty, as at the start, means any.
  void LimitArchers(std::vector<std::string> types) { archers_ = std::move(types); }

 private:
  // Where to press and what it is: `what`, followed by the pressed object's name when
  // there is one (for the log).
  // `follows`: the second tap of a two-tap action (aiming a chosen spell, placing a bought
  // archer), made at once even by a slow player. What a press changes in the player itself
  // is done only once the press is made, so a press held back by a slow player changes nothing.
  struct Press {
    rt::Vector2 spot;
    const char* what = "";
    const std::string* name = nullptr;
    bool follows = false;
    bool placesArcher = false;
    bool opensPanel = false;
  };

  std::optional<Press> Decide(const ScreenView& view);
  std::optional<Press> AimSpell(const ScreenView& view) const;
  std::optional<Press> PlaceArcher(const ScreenView& view);
  std::optional<Press> ArcherSlot(const ScreenView& view) const;
  std::optional<Press> BuyArcher(const ScreenView& view) const;
  std::optional<Press> ReadySpell(const ScreenView& view) const;
  std::optional<Press> Boost(const ScreenView& view);
  std::optional<Press> PlayOn(const ScreenView& view) const;
  // Whether a slow player may make `press` now; false when it waits.
  bool Paced(const Press& press);
  // Presses made in the last minute of frames.
  int PressesInTheLastMinute() const;
  uint32_t Roll();
  // Whether it may place an archer of `type` (a type's ID; an archer without one is none).
  bool MayPlace(const std::string* type) const;

  rt::InputSource* passedOn_ = nullptr;
  bool playOn_ = false;
  Skill skill_ = Skill::Expert;
  uint32_t rolls_ = 1;
  // This look of a casual player takes the second-best choice.
  bool secondBest_ = false;
  // The frame a slow player will act on what it saw, once it has seen something to do.
  std::optional<int> reactAt_;
  // The frames of the last kCasualTaps presses, oldest first once full.
  std::array<int, kCasualTaps> recent_{};
  size_t recentNext_ = 0;
  std::optional<rt::Vector2> held_;
  int frame_ = 0;
  int nextLook_ = 0;
  // When the boost panel was last opened, so a slow panel is not closed again at once.
  int panelOpenedAt_ = -1000;
  // Archers placed at spawn points, to take the next point each time.
  size_t placed_ = 0;
  std::vector<std::string> archers_;
  bool keepLog_ = true;
  int pressCount_ = 0;
  std::vector<std::string> presses_;
  // Kept from look to look, so a look allocates nothing: the enemies in view, the spawn
  // points shown.
  std::vector<rt::Vector3> enemies_;
  std::vector<const rt::GameObject*> shown_;
};

}  // namespace autoplay
