#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

/// The tutorial's lessons, one at a time in a panel: the player reads one and taps the
/// panel's button for the one after; after the last the panel goes. Each lesson may point at
/// what it is about (the enemies' way in, the fortress, the experience, the boost and spell
/// buttons): its pointer is shown with it and hidden after.
class TutorialGuide : public rt::Behaviour {
 public:
  TutorialGuide() { ticks_ = false; }

  std::vector<std::string> tips;
  /// pointers[i] is shown while tips[i] is; an entry may be empty.
  std::vector<rt::Handle<rt::GameObject>> pointers;
  rt::Handle<rt::GameObject> Panel;
  rt::Handle<rt::Text> tipTxt;
  /// "2/4".
  rt::Handle<rt::Text> counterTxt;
  /// Index of the lesson shown.
  int current = 0;

  /// Shows the next lesson, or hides the panel after the last.
  void Next();

  void Start() override;

 private:
  void Show();
};
