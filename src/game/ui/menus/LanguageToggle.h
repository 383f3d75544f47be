#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/ui/Text.h"

/// The settings panel's language button: each press moves on to the next language the game
/// is written in, keeps it in the save and shows every label in it at once. Its caption
/// names the language in that language.
class LanguageToggle : public rt::Behaviour {
 public:
  rt::Text* caption = nullptr;

  void Start() override;
  /// The next language (after the last, the first), saved and in use.
  void Cycle();

  /// The language of the save, or at the first start the system's (then saved), put in use.
  static void UseSaved();
  /// The language after `code` in the order of Texts::Languages().
  static std::string After(const std::string& code);
};
