#pragma once

#include <cstdint>
#include <vector>

#include "game/level/IListener.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Layers.h"
#include "platform/core/Transform.h"

namespace rt {
class GameObject;
}

/// The controller of one level's play: its state, the experience the player can spend, the
/// listeners told of every state change, and the developer shortcuts (R reloads the scene,
/// Ctrl+R erases the save and reloads, Ctrl+U erases the save, opens every level and loads
/// the first scene). One per level scene; not kept across scene loads.
class GameManager : public rt::Behaviour {
 public:
  enum class GameState : int32_t {
    Menu = 0,
    Playing = 1,
    GameOver = 2,
    Success = 3,
    Pause = 4,
  };
  /// The state's name as the trace and the log write it ("Menu", "Playing", ...).
  static const char* StateName(GameState state);

  /// The manager of the current level; set on creation. It may refer to a manager that is
  /// gone (after a scene change): test it before use.
  static inline rt::Handle<GameManager> Instance;

  /// True while a full-screen ad of the mobile ad service is open.
  bool isWatchingAd = false;
  /// The level's end is handed to the ad coordinator; a practice level (the tutorial) ends
  /// without adverts.
  bool adsAtLevelEnd = true;
  GameState State = GameState::Menu;
  /// Stars earned in this level, 0..3; written by the victory panel.
  int levelStarGot = 0;
  rt::LayerMask layerGround;
  rt::LayerMask layerEnemy;
  rt::LayerMask layerPlayer;
  /// Told of state changes, in registration order. Entries whose listener is gone stay and
  /// are skipped.
  std::vector<rt::Handle<IListener>> listeners;
  /// Experience to spend in this level: 9999 until the end of the first frame, then the
  /// level's starting experience when level definitions exist.
  int currentExp = 9999;
  /// Live enemies registered through RigisterEnemy.
  std::vector<rt::Handle<rt::GameObject>> enemyAlives;

  /// Enters Playing, appends every listener found on an active object of the scene (also
  /// those already registered, which then hear every later broadcast twice) and tells every
  /// listener IPlay.
  void StartGame();
  /// Enters Success: time scale 1, music muted, the ad request, ISuccess, the level counted
  /// as passed and its stars stored. A repeated call does nothing, and so does a call after
  /// GameOver: a level whose fortress fell stays lost.
  void Victory();
  /// Enters GameOver: time scale 1, music muted, the ad request, IGameOver. A repeated call
  /// only sets the time scale and mutes the music again.
  void GameOver();
  /// Sets Pause and tells IPause, whatever the state.
  void Gamepause();
  /// Sets Playing and tells IUnPause, whatever the state.
  void UnPause();

  /// Appends a listener unless it is listed already.
  void AddListener(IListener* _listener);
  /// Removes a listener if listed.
  void RemoveListener(IListener* _listener);

  /// Adds experience; `instigator` (the giver) is not used.
  void AddExp(int _amount, rt::Transform* instigator);

  /// Appends `obj` to enemyAlives; no duplicate test.
  void RigisterEnemy(rt::GameObject& obj);
  /// Removes the first entry of `obj`, if any.
  void RemoveEnemy(rt::GameObject& obj);
  /// How many entries enemyAlives has.
  int EnemyAlive() const;

  void OnCreate() override;
  void Start() override;
  void Update() override;

 private:
  rt::Routine TakeLevelExpAtEndOfFrame();
  /// Sets State, tracing the change.
  void SetState(GameState state);
  /// Calls `handler` on every listener that still exists, in list order.
  void Broadcast(void (IListener::*handler)());
};
