/*
 * Finds clips by recipe name in the current runtime's audio and makes there the ones not asked for
 * before. Get is the single way to a clip: RenderAhead calls it only to fill that store,
 * BuildManager to hand the clips to a new SoundManager. The runtime passed to either must
 * therefore already be the current one.
 */
#include "content/SoundBank.h"

#include "content/SoundRecipes.h"
#include "game/audio/SoundManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace content {

rt::AudioClipRef SoundBank::Get(const std::string& name) {
  // Kept by the runtime's audio rather than here, so every run starts without them.
  if (!rt::Runtime::HasCurrent()) return SoundRecipes::MakeClip(name);
  rt::AudioSystem& audio = rt::Runtime::Current().audio();
  // A null pointer means the name was not asked for yet; an empty clip behind the pointer means it
  // is unknown, and goes back without a second warning.
  if (const rt::AudioClipRef* kept = audio.FindKept(name)) {
    if (*kept) audio.Hurry(**kept);  // wanted now
    return *kept;
  }
  const size_t samples = SoundRecipes::SampleCount(name);
  // Zero samples marks an unknown name, left to MakeClip for its warning. The lambda copies the
  // name, as it may run after the caller's string is gone.
  rt::AudioClipRef clip = samples == 0 ? SoundRecipes::MakeClip(name)
                                       : audio.RenderClip(name, samples, SoundRecipes::SampleRate(name),
                                                          [name] { return SoundRecipes::Render(name); });
  audio.Keep(name, clip);  // an unknown name too, so it warns once per run
  return clip;
}

void SoundBank::RenderAhead(rt::Runtime& runtime) {
  (void)runtime;
  Get("music_menu");
  for (const std::string& name : SoundRecipes::Names()) Get(name);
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
  // The same clip as soundPurchased: the second Get finds it kept.
  sounds.soundAddArcher = Get("purchase");
  sounds.soundUpgradeArcher = Get("upgrade");
  return sounds;
}

}  // namespace content
