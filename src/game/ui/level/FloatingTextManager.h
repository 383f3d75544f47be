#pragma once

#include <string>

#include "game/ui/level/FloatingTextParameter.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Handle.h"
#include "platform/core/Template.h"
#include "platform/core/Vector2.h"

/// Takes every request for a short text over a point of the battlefield (damage numbers,
/// "CRIT!", coins, poison ticks) and shows it through a pooled instance of the
/// floating-text template, drawn in the level's screen-space interface. It keeps no list
/// of the texts it shows; a caller never holds on to one. It does remember where the words
/// of the last few stood: a text that would land on one shown a moment ago (the numbers of
/// simultaneous hits, "CRIT!" and its number, hits on enemies side by side) stands a line
/// higher, to alternate sides, instead of piling into one unreadable clump.
class FloatingTextManager : public rt::Behaviour {
 public:
  FloatingTextManager() { ticks_ = false; }

  /// The manager of the current level; set on creation. Test it before use.
  static inline rt::Handle<FloatingTextManager> Instance;

  /// The floating-text template; its instances carry a FloatingText component and it must
  /// be preloaded in the object pool (SpawnSystemHelper).
  const rt::Template* FloatingText = nullptr;

  /// Shows `message` at the world point ownerPosition + localOffset, in `textColor`, at
  /// `fontSize` (-1: the label's default). Without a template it logs "Need place
  /// FloatingText to GameManage object" and shows nothing; when the pool gives no instance
  /// nothing is shown. The text is filled before it is activated, so its first frame
  /// already shows the new words, colour, size and place.
  void ShowText(const std::string& message, rt::Vector2 localOffset, rt::Color textColor, rt::Vector2 ownerPosition,
                int fontSize);
  /// The same with the words, offset, colour and size of `para`.
  void ShowText(const FloatingTextParameter& para, rt::Vector2 ownerPosition);

  void OnCreate() override;

  /// Texts shown within this many seconds of game time of each other count as landing in one
  /// moment (the earlier one has not risen a line yet).
  static constexpr double kSameMoment = 0.25;
  /// Two texts whose words stand closer than this, in world units, would run into each other.
  static constexpr rt::Vector2 kTextBox{0.5f, 0.35f};
  /// The step between texts at one place: up by a line, to alternate sides by a little.
  static constexpr rt::Vector2 kSpreadStep{0.25f, 0.4f};

 private:
  /// How far from `point` a text asked for there stands: the first place, from the point
  /// itself up line by line, where it runs into no text shown a moment ago.
  rt::Vector2 Spread(rt::Vector2 point);

  struct Spot {
    rt::Vector2 shown;
    double time = -1.0e9;
  };
  static constexpr int kSpots = 12;
  static constexpr int kLines = 8;
  Spot spots_[kSpots];
  int nextSpot_ = 0;
};
