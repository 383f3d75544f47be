#include "content/SoundBank.h"

#include <map>

#include "game/audio/SoundManager.h"
#include "platform/audio/SoundRecipes.h"
#include "platform/core/Runtime.h"

namespace content {

rt::AudioClipRef SoundBank::Get(const std::string& name) {
  static std::map<std::string, rt::AudioClipRef> clips;
  auto it = clips.find(name);
  if (it != clips.end()) return it->second;
  rt::AudioClipRef clip = rt::SoundRecipes::MakeClip(name);
  clips.emplace(name, clip);
  return clip;
}

SoundManager& SoundBank::BuildManager(rt::Runtime& runtime, const std::string& music) {
  rt::GameObject& sound = runtime.CreateObject("SoundManager");
  auto& sounds = sound.AddComponent<SoundManager>();
  sounds.musicsGame = Get(music);
  sounds.beginSoundInMainMenu = Get("menu_jingle");
  sounds.soundClick = Get("click");
  sounds.coinCollect = Get("coin");
  sounds.soundFail = Get("game_over");
  sounds.soundPause = Get("pause");
  sounds.soundShowStagePanel = Get("panel_open");
  sounds.soundUpgrade = Get("upgrade");
  sounds.soundPurchased = Get("purchase");
  sounds.soundNotEnoughCoin = Get("not_enough_coin");
  sounds.soundVictoryPanel = Get("victory");
  sounds.soundStar1 = Get("star1");
  sounds.soundStar2 = Get("star2");
  sounds.soundStar3 = Get("star3");
  sounds.BTsoundOpen = Get("panel_open");
  sounds.BTsoundHide = Get("panel_hide");
  sounds.BTsoundUseBoost = Get("boost");
  sounds.soundTimeUp = Get("time_up");
  sounds.soundTimeDown = Get("time_down");
  sounds.soundAddArcher = Get("purchase");
  sounds.soundUpgradeArcher = Get("upgrade");
  return sounds;
}

}  // namespace content
