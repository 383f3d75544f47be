#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rt {
class GameObject;
}

/// The tutorial's lessons, one at a time in a panel while the level plays. A lesson comes
/// once it can be done (`ready`), points at what it is about, and waits: until the player
/// has done the thing (`done`) the game runs slowed, then it runs at speed again and the
/// next lesson follows a moment later. A lesson without `done` is only read: the panel's
/// button closes it, or it goes by itself after `readSeconds`.
///
/// When the level ends, won or lost, every part of the lessons leaves the screen and the
/// lessons end; so they do after the last one.
class TutorialGuide : public rt::Behaviour {
 public:
  struct Lesson {
    std::string tip;
    /// Shown with the lesson; may be empty.
    rt::Handle<rt::GameObject> pointer;
    /// When the lesson can come; empty: at once.
    std::function<bool()> ready;
    /// Whether the player has done what the lesson asks; empty: a lesson to read.
    std::function<bool()> done;
    /// A point of the battlefield the pointer stands on, followed as the view moves.
    std::function<std::optional<rt::Vector3>()> pointAt;
    /// Or a control of the interface the pointer stands on: the middle of its top edge (of
    /// its bottom edge with pointFromBelow), wherever the screen's shape puts it. With
    /// neither, the pointer keeps its place on the screen.
    rt::Handle<rt::RectTransform> pointAtWidget;
    bool pointFromBelow = false;
  };

  std::vector<Lesson> lessons;
  rt::Handle<rt::GameObject> Panel;
  rt::Handle<rt::Text> tipTxt;
  /// "2/5".
  rt::Handle<rt::Text> counterTxt;
  /// The panel's button; shown for a lesson to read only.
  rt::Handle<rt::GameObject> nextButton;
  /// The game's speed while a lesson waits for the player.
  float slowTimeScale = 0.25f;
  /// Seconds (scaled) between a lesson done and the next one.
  float gapSeconds = 1.0f;
  /// Seconds (scaled) a lesson to read stays.
  float readSeconds = 8.0f;
  /// Index of the current lesson; lessons.size() once they are over.
  int current = 0;

  /// The current lesson is on the screen.
  bool showing() const { return showing_; }
  /// The current lesson is on the screen and waits for the player (the game is slowed).
  bool waiting() const;
  /// Every lesson is over (done, or the level ended).
  bool over() const { return current >= static_cast<int>(lessons.size()); }

  /// The panel's button: closes a lesson to read.
  void Next();

  void Start() override;
  void Update() override;

 private:
  void Show();
  void Hide();
  void Complete();
  /// Ends every lesson and takes them from the screen.
  void End();
  void FollowPoint();

  bool showing_ = false;
  bool slowed_ = false;
  /// The speed the game had (or the player last asked for) before it was slowed.
  float speedAfter_ = 1.0f;
  float gapLeft_ = 0.0f;
  float readLeft_ = 0.0f;
};
