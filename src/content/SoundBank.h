#pragma once

#include <string>

#include "platform/audio/AudioClip.h"

namespace rt {
class Runtime;
}
class SoundManager;

namespace content {

/// The game's synthesised sounds (SoundRecipes), each rendered once per run and shared by
/// every scene of that run; the runtime's audio keeps them, so a new runtime renders its own.
/// A run asks for every sound before the level's first frame (RenderAhead): on the audio's
/// worker where it renders off the game thread, so each is ready, or nearly, before a scene
/// wants it; else at once, so no frame of play makes one.
class SoundBank {
 public:
  SoundBank() = delete;

  /// The clip of a sound recipe; nullptr (with the recipe book's warning) for an unknown name.
  /// Off the game thread, a clip not made yet is pending (silent until it arrives) and is made
  /// before the sounds nobody has asked for yet.
  static rt::AudioClipRef Get(const std::string& name);
  /// Asks for every sound, the menu's music first, so a scene finds them made: off the game
  /// thread when the runtime's audio renders there, else now (some hundred milliseconds, so
  /// before the first frame: behind a loading bar, never in play).
  static void RenderAhead(rt::Runtime& runtime);
  /// A scene's "SoundManager" with every sound of the game in place and `music` (a recipe
  /// name) as the scene's music.
  static SoundManager& BuildManager(rt::Runtime& runtime, const std::string& music);
};

}  // namespace content
