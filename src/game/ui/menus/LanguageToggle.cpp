/*
 * Steps through the languages in list order, writing the choice to the save before putting it in
 * use; an empty saved code means none has been stored yet.
 */
#include "game/ui/menus/LanguageToggle.h"

#include <algorithm>

#include "game/audio/SoundManager.h"
#include "game/level/GlobalValue.h"
#include "platform/ui/Texts.h"

void LanguageToggle::Start() {
  if (caption) caption->SetKey("language.setting");
}

void LanguageToggle::Cycle() {
  SoundManager::Click();
  const std::string next = After(rt::Texts::Current());
  GlobalValue::Language(next);
  rt::Texts::Use(next);
}

void LanguageToggle::UseSaved() {
  std::string code = GlobalValue::Language();
  if (code.empty()) {
    code = rt::Texts::FromSystem();
    GlobalValue::Language(code);
  }
  rt::Texts::Use(code);
}

std::string LanguageToggle::After(const std::string& code) {
  const auto languages = rt::Texts::Languages();
  const auto it = std::find_if(languages.begin(), languages.end(), [&](const auto& l) { return l.code == code; });
  // A code not in the list and the last language both lead to the first; end() is tested first
  // because it + 1 is invalid there.
  if (it == languages.end() || it + 1 == languages.end()) return std::string(languages.front().code);
  return std::string((it + 1)->code);
}
