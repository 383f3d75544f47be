#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "fortress/CommandLine.h"
#include "fortress/LevelOutcome.h"
#include "fortress/StartupProbe.h"

namespace autoplay {
class AutoPlayer;
}
namespace rt {
class LocalAdService;
class Runtime;
class SyncedStore;
class Window;
}  // namespace rt
class GameManager;

namespace app {

class FramePacer;

/// A run in a browser's page: the game drawn into the page's canvas, fingers and the mouse as
/// input, one frame each time the browser asks for one (its animation frames), all on the
/// page's one thread (two frames each time, the first undrawn, in a level with the battery
/// saver). The save file lives in the page's memory; after a frame that changed
/// it the browser's storage takes a copy, and the next frame waits until it has. Sound starts
/// once the page allows it (after the first touch); a page sent to the background pauses the
/// level as its pause button does. With --autoplay every frame advances by the fixed step of
/// a headless run, so the built-in player plays the headless run's game; a level's end
/// prints the headless summary line.
class WebRun {
 public:
  WebRun(CommandLine options, StartupProbe& probe);
  ~WebRun();

  /// Sets the game up and hands its frames to the browser; returns at once with 0, or with
  /// the exit code of a run that cannot start.
  int Start(std::ostream& out);

  /// Told by the page when a copy of the save to its storage has ended.
  void CopyEnded(bool ok);

 private:
  void Frame();
  // One frame of the game and what follows it; false when the call's other frames must wait.
  bool GameFrame(float dt);
  void EchoTrace();
  void OpenAudioWhenAllowed();
  void PauseIfHidden();
  void ReportLevelEnd(std::ostream& out);
  void CopySave();
  // Whether the browser's storage holds the save as the game has it; a change shows or hides
  // the notice that progress cannot be saved.
  void SetKept(bool kept);

  CommandLine options_;
  StartupProbe& probe_;
  std::unique_ptr<rt::SyncedStore> store_;
  std::unique_ptr<rt::LocalAdService> ads_;
  std::unique_ptr<rt::Runtime> runtime_;
  std::unique_ptr<rt::Window> window_;
  std::unique_ptr<autoplay::AutoPlayer> player_;
  std::unique_ptr<FramePacer> pacer_;
  // The browser calls Frame every so many animation frames.
  int animationFramesPerCall_ = 1;
  bool ended_ = false;
  // The trace file read back from where the last frame's echo ended; -1 without a trace.
  int traceEcho_ = -1;
  std::string traceCarry_;
  int frame_ = 0;
  double lastFrameMs_ = 0.0;
  bool audioOpened_ = false;
  // A copy of the save is on its way to the browser's storage since then (ms); none when unset.
  std::optional<double> copyingSince_;
  // The level being watched for its end, when it ended (game seconds) and whether its
  // summary line was printed.
  const GameManager* level_ = nullptr;
  double levelStartedAt_ = 0.0;
  std::optional<double> levelEndedAt_;
  bool levelReported_ = false;
  int levelNumber_ = 0;
  LevelOutcome outcome_;
};

}  // namespace app
