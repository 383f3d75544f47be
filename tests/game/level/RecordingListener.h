/*
 * Turns the calls a listener receives into lines of text in a journal that several listeners can
 * share, so a test can compare both the order of calls across listeners and the state each one
 * saw.
 */
#pragma once

#include <string>
#include <vector>

#include "game/level/GameManager.h"
#include "game/level/IListener.h"
#include "platform/core/Behaviour.h"

namespace testing_support {

/// A listener that writes "<tag>:<handler>@<state>" to a shared journal for every call, with
/// the manager's state at the moment of the call.
class RecordingListener : public rt::Behaviour, public IListener {
 public:
  // The journal is borrowed, not owned, and must outlive the listener.
  RecordingListener(std::vector<std::string>* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {
    ticks_ = false;
  }

  void IPlay() override { Note("IPlay"); }
  void ISuccess() override { Note("ISuccess"); }
  void IPause() override { Note("IPause"); }
  void IUnPause() override { Note("IUnPause"); }
  void IGameOver() override { Note("IGameOver"); }
  void IOnRespawn() override { Note("IOnRespawn"); }
  void IOnStopMovingOn() override { Note("IOnStopMovingOn"); }
  void IOnStopMovingOff() override { Note("IOnStopMovingOff"); }

 private:
  void Note(const char* handler) {
    // The state's number is used as an index without a bounds check, so the names must keep the
    // order of GameState and cover all its values.
    static const char* const kStates[] = {"Menu", "Playing", "GameOver", "Success", "Pause"};
    const char* state = GameManager::Instance ? kStates[static_cast<int>(GameManager::Instance->State)] : "none";
    journal_->push_back(tag_ + ":" + handler + "@" + state);
  }

  std::vector<std::string>* journal_;
  std::string tag_;
};

}  // namespace testing_support
