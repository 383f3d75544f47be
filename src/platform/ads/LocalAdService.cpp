#include "platform/ads/LocalAdService.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <thread>
#include <utility>

#include "platform/ads/AdServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

namespace rt {

namespace {

enum class UnitKind { Placement, Banner, Interstitial, Rewarded };

enum class UnitState {
  /// Nothing loaded (never asked, no ad found, or shown and not loaded again).
  Idle,
  /// Asked for; the answer is due at `loadAt`.
  Loading,
  /// The service's thread is choosing whether an ad was found.
  Deciding,
  Ready,
  Showing,
};

}  // namespace

// Everything the service knows. Its game-thread half (the units, the panel) is touched on
// the game thread only; the worker's half (the draws) on the worker only, while the game
// thread waits in Hand().
struct LocalAdService::Core : std::enable_shared_from_this<LocalAdService::Core> {
  struct Unit {
    int id = 0;
    UnitKind kind = UnitKind::Placement;
    std::string name;
    UnitState state = UnitState::Idle;
    double loadAt = 0.0;
    /// A placement that found no ad asks again from then on; below 0, not at all.
    double retryAt = -1.0;
    /// The show of a placement being answered: its ticket in `callbacks`, 0 for none.
    int ticket = 0;
    BannerView* banner = nullptr;
    InterstitialAd* interstitial = nullptr;
    RewardedAd* rewarded = nullptr;
    bool visible = false;
  };

  explicit Core(LocalAdSettings s) : settings(s), rng(s.seed) {}
  ~Core() {
    {
      std::lock_guard lock(mutex);
      stop = true;
    }
    wake.notify_all();
    if (worker.joinable()) worker.join();
  }

  void StartWorker() {
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    worker = std::thread([this] { WorkerLoop(); });
#endif
  }

  // ---- The service's own thread ----------------------------------------------------------

  void WorkerLoop() {
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [this] { return stop || !jobs.empty(); });
      if (jobs.empty()) return;
      std::function<void()> job = std::move(jobs.front());
      jobs.pop_front();
      busy = true;
      lock.unlock();
      job();
      job = nullptr;
      lock.lock();
      busy = false;
      wake.notify_all();
    }
  }

  /// Hands a job to the service's thread and waits until it has run there, so what it posts
  /// is queued before the next frame.
  void Hand(std::function<void()> job) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A page without threads runs the job here: its answers are queued before the next
    // frame all the same.
    if (!stop) job();
#else
    std::unique_lock lock(mutex);
    if (stop) return;
    jobs.push_back(std::move(job));
    wake.notify_all();
    wake.wait(lock, [this] { return jobs.empty() && !busy; });
#endif
  }

  /// A draw in [0, 1) from the service's own numbers; on the worker.
  float Draw() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng); }

  /// Posts a call that reaches this service on the game thread, if it still exists then.
  void Answer(std::function<void(Core&)> call) {
    MainThreadQueue::Post([weak = weak_from_this(), call = std::move(call)] {
      if (auto core = weak.lock()) call(*core);
    });
  }

  // ---- Game thread ---------------------------------------------------------------------

  static double Now() { return Time::realtimeAsDouble(); }

  Unit* Find(int id) {
    auto it = units.find(id);
    return it == units.end() ? nullptr : &it->second;
  }

  Unit* Placement(const std::string& name) {
    for (auto& [id, unit] : units)
      if (unit.kind == UnitKind::Placement && unit.name == name) return &unit;
    return nullptr;
  }

  int AddUnit(UnitKind kind, const std::string& name) {
    const int id = nextId++;
    Unit& unit = units[id];
    unit.id = id;
    unit.kind = kind;
    unit.name = name;
    return id;
  }

  void StartLoad(Unit& unit) {
    unit.state = UnitState::Loading;
    unit.loadAt = Now() + settings.loadSeconds;
    unit.retryAt = -1.0;
  }

  LocalAdScreen* Screen() {
    if (!screen && Runtime::HasCurrent()) {
      GameObject& object = Runtime::Current().CreateObject("LocalAdScreen");
      auto& made = object.AddComponent<LocalAdScreen>();
      made.Build();
      made.onTick = [weak = weak_from_this()] {
        if (auto core = weak.lock()) core->Tick();
      };
      made.onEnded = [weak = weak_from_this()](LocalAdScreen::Ending ending) {
        if (auto core = weak.lock()) core->Ended(ending);
      };
      screen = &made;
      // A panel of an earlier runtime went with it: what it showed is over.
      showingId = 0;
    }
    return screen.Get();
  }

  /// Every frame: loads that are due get their answer, placements without an ad ask again.
  void Tick() {
    const double now = Now();
    std::vector<int> due;
    for (auto& [id, unit] : units) {
      if (unit.state == UnitState::Idle && unit.retryAt >= 0.0 && now >= unit.retryAt) StartLoad(unit);
      if (unit.state == UnitState::Loading && now >= unit.loadAt) {
        unit.state = UnitState::Deciding;
        due.push_back(id);
      }
    }
    for (int id : due) {
      const bool named = !Find(id)->name.empty();
      Hand([this, id, named] {
        const bool filled = named && settings.outcome != LocalAdSettings::Outcome::NoFill && Draw() < settings.fillRate;
        Answer([id, filled](Core& core) { core.Loaded(id, filled); });
      });
    }
  }

  void Loaded(int id, bool filled) {
    Unit* unit = Find(id);
    if (!unit || unit->state != UnitState::Deciding) return;
    if (filled) {
      unit->state = UnitState::Ready;
      if (unit->banner) unit->banner->onLoaded.Raise();
      else if (unit->interstitial) unit->interstitial->onLoaded.Raise();
      else if (unit->rewarded) unit->rewarded->onLoaded.Raise();
      return;
    }
    unit->state = UnitState::Idle;
    if (unit->kind == UnitKind::Placement) unit->retryAt = Now() + settings.retrySeconds;
    if (unit->banner) unit->banner->onFailedToLoad.Raise();
    else if (unit->interstitial) unit->interstitial->onFailedToLoad.Raise();
    else if (unit->rewarded) unit->rewarded->onFailedToLoad.Raise();
  }

  /// Asks the service's thread whether a show of a ready unit can start. `refused`: it
  /// cannot (another advert is on), and the answer says so.
  void AskShow(Unit& unit, int id, bool refused) {
    if (!refused) {
      unit.state = UnitState::Showing;
      showingId = id;
    }
    Hand([this, id, refused] {
      const bool fails = refused || settings.outcome == LocalAdSettings::Outcome::Fail || Draw() < settings.failureRate;
      Answer([id, fails, refused](Core& core) { core.ShowDecided(id, !fails, refused); });
    });
  }

  void ShowDecided(int id, bool opened, bool refused) {
    Unit* unit = Find(id);
    if (!unit) {
      if (showingId == id) showingId = 0;
      return;
    }
    if (opened && Screen()) {
      ++shown;
      const bool rewarded = unit->kind == UnitKind::Rewarded ||
                            (unit->kind == UnitKind::Placement && unit->name != kDefaultPlacement);
      screen->Open(rewarded ? LocalAdScreen::Kind::Rewarded : LocalAdScreen::Kind::Interstitial, settings);
      if (unit->interstitial) unit->interstitial->onOpening.Raise();
      else if (unit->rewarded) unit->rewarded->onOpening.Raise();
      return;
    }
    if (!refused) {
      if (showingId == id) showingId = 0;
      // The ad is spent; a placement loads the next one.
      unit->state = UnitState::Idle;
      if (unit->kind == UnitKind::Placement) StartLoad(*unit);
    }
    if (unit->kind == UnitKind::Placement) {
      Deliver(*unit, VideoAdService::ShowResult::Failed);
    } else if (unit->interstitial) {
      unit->interstitial->onFailedToShow.Raise();
    } else if (unit->rewarded) {
      unit->rewarded->onFailedToShow.Raise();
    }
  }

  /// The panel closed: the service's thread reports how.
  void Ended(LocalAdScreen::Ending ending) {
    const int id = showingId;
    Hand([this, id, ending] {
      if (ending == LocalAdScreen::Ending::WatchedToEnd) Answer([id](Core& core) { core.Earned(id); });
      Answer([id, ending](Core& core) { core.Closed(id, ending); });
    });
  }

  void Earned(int id) {
    Unit* unit = Find(id);
    if (unit && unit->rewarded) unit->rewarded->onUserEarnedReward.Raise();
  }

  void Closed(int id, LocalAdScreen::Ending ending) {
    if (showingId == id) showingId = 0;
    Unit* unit = Find(id);
    if (!unit) return;
    unit->state = UnitState::Idle;
    if (unit->kind == UnitKind::Placement) {
      StartLoad(*unit);
      using Result = VideoAdService::ShowResult;
      Deliver(*unit, ending == LocalAdScreen::Ending::Skipped ? Result::Skipped : Result::Finished);
    } else if (unit->interstitial) {
      unit->interstitial->onClosed.Raise();
    } else if (unit->rewarded) {
      unit->rewarded->onClosed.Raise();
    }
  }

  /// Runs a placement's show callback once (last: it may ask for the next show).
  void Deliver(Unit& unit, VideoAdService::ShowResult result) {
    const int ticket = std::exchange(unit.ticket, 0);
    AnswerTicket(ticket, result);
  }

  void AnswerTicket(int ticket, VideoAdService::ShowResult result) {
    auto it = callbacks.find(ticket);
    if (it == callbacks.end()) return;
    VideoAdService::ShowCallback callback = std::move(it->second);
    callbacks.erase(it);
    if (callback) callback(result);
  }

  LocalAdSettings settings;
  std::mt19937 rng;

  std::thread worker;
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::function<void()>> jobs;
  bool busy = false;
  bool stop = false;

  std::map<int, Unit> units;
  std::map<int, VideoAdService::ShowCallback> callbacks;
  int nextId = 1;
  int nextTicket = 1;
  int showingId = 0;
  int shown = 0;
  bool videoStarted = false;
  std::string videoGameId;
  std::string mobileAppId;
  bool testMode = false;
  Handle<LocalAdScreen> screen;
};

namespace {

using Core = LocalAdService::Core;

// The mobile service's ad objects: the game owns them, the service keeps their state under
// their id. A destroyed ad leaves the service at once, so nothing on its way reaches it.
template <class Interface>
class LocalAd : public Interface {
 public:
  LocalAd(std::shared_ptr<Core> core, int id) : core_(std::move(core)), id_(id) {}
  ~LocalAd() override {
    if (auto core = core_.lock()) core->units.erase(id_);
  }

  void Load() override {
    auto core = core_.lock();
    if (!core) return;
    core->Screen();
    Core::Unit* unit = core->Find(id_);
    if (unit && unit->state == UnitState::Idle) core->StartLoad(*unit);
  }
  bool isLoaded() const override {
    auto core = core_.lock();
    const Core::Unit* unit = core ? core->Find(id_) : nullptr;
    return unit && unit->state == UnitState::Ready;
  }
  void Show() override {
    auto core = core_.lock();
    if (!core) return;
    Core::Unit* unit = core->Find(id_);
    if (!unit || unit->state != UnitState::Ready) return;
    core->Screen();
    core->AskShow(*unit, id_, core->showingId != 0);
  }

 protected:
  Core::Unit* unit() const {
    auto core = core_.lock();
    return core ? core->Find(id_) : nullptr;
  }

 private:
  std::weak_ptr<Core> core_;
  int id_;
};

class LocalBanner : public LocalAd<BannerView> {
 public:
  using LocalAd::LocalAd;
  // A stand-in banner is not drawn (the game asks for none); it only keeps its state.
  void Show() override {
    if (Core::Unit* u = unit()) u->visible = true;
  }
  void Hide() override {
    if (Core::Unit* u = unit()) u->visible = false;
  }
  bool isVisible() const override {
    const Core::Unit* u = unit();
    return u && u->visible;
  }
};

using LocalInterstitial = LocalAd<InterstitialAd>;
using LocalRewarded = LocalAd<RewardedAd>;

}  // namespace

LocalAdService::LocalAdService(LocalAdSettings settings) : core_(std::make_shared<Core>(settings)) {
  core_->StartWorker();
}

LocalAdService::~LocalAdService() {
  if (AdServices::video() == this) AdServices::SetVideo(nullptr);
  if (AdServices::mobile() == this) AdServices::SetMobile(nullptr);
  if (core_->screen && core_->screen->isOpen()) core_->screen->onEnded = nullptr;
  if (core_->screen) core_->screen->onTick = nullptr;
}

const LocalAdSettings& LocalAdService::settings() const { return core_->settings; }

void LocalAdService::SetOutcome(LocalAdSettings::Outcome outcome) { core_->settings.outcome = outcome; }

LocalAdScreen* LocalAdService::screen() { return core_->Screen(); }

int LocalAdService::shownCount() const { return core_->shown; }

std::string LocalAdService::videoGameId() const { return core_->videoGameId; }

std::string LocalAdService::mobileAppId() const { return core_->mobileAppId; }

bool LocalAdService::testMode() const { return core_->testMode; }

void LocalAdService::Initialize(const std::string& gameId, bool testMode) {
  core_->videoGameId = gameId;
  core_->testMode = testMode;
  if (gameId.empty()) Log::Warning("The local ad service was started without a game identifier.");
  core_->Screen();
  if (core_->videoStarted) return;
  core_->videoStarted = true;
  const int id = core_->AddUnit(UnitKind::Placement, kDefaultPlacement);
  core_->StartLoad(*core_->Find(id));
}

bool LocalAdService::IsReady() const {
  const Core::Unit* unit = core_->Placement(kDefaultPlacement);
  return core_->videoStarted && unit && unit->state == UnitState::Ready;
}

bool LocalAdService::IsReady(const std::string& placementId) {
  if (!core_->videoStarted) return false;
  Core::Unit* unit = core_->Placement(placementId);
  if (!unit) {
    unit = core_->Find(core_->AddUnit(UnitKind::Placement, placementId));
    core_->StartLoad(*unit);
  }
  return unit->state == UnitState::Ready;
}

bool LocalAdService::IsLoading(const std::string& placementId) const {
  const Core::Unit* unit = core_->videoStarted ? core_->Placement(placementId) : nullptr;
  return unit && (unit->state == UnitState::Loading || unit->state == UnitState::Deciding);
}

void LocalAdService::Show() { Show(kDefaultPlacement, nullptr); }

void LocalAdService::Show(const std::string& placementId, ShowCallback callback) {
  core_->Screen();
  const int ticket = core_->nextTicket++;
  core_->callbacks[ticket] = std::move(callback);
  const bool ready = IsReady(placementId);
  Core::Unit* unit = core_->Placement(placementId);
  if (!ready || !unit) {
    // Not ready (or not started): answered Failed, from the service's thread, like any answer.
    core_->Hand([core = core_.get(), ticket] {
      core->Answer([ticket](Core& c) { c.AnswerTicket(ticket, ShowResult::Failed); });
    });
    return;
  }
  if (core_->showingId != 0) {
    core_->Hand([core = core_.get(), ticket] {
      core->Answer([ticket](Core& c) { c.AnswerTicket(ticket, ShowResult::Failed); });
    });
    return;
  }
  unit->ticket = ticket;
  core_->AskShow(*unit, unit->id, false);
}

bool LocalAdService::isShowing() const { return core_->showingId != 0; }

void LocalAdService::Initialize(const std::string& appId, std::function<void()> onInitialized) {
  core_->mobileAppId = appId;
  if (appId.empty()) Log::Warning("The local ad service was started without an application id.");
  core_->Screen();
  auto shared = std::make_shared<std::function<void()>>(std::move(onInitialized));
  core_->Hand([core = core_.get(), shared] {
    core->Answer([shared](Core&) {
      if (*shared) (*shared)();
    });
  });
}

std::unique_ptr<BannerView> LocalAdService::CreateBanner(const std::string& unitId, BannerView::Size /*size*/,
                                                         BannerView::Position /*position*/) {
  const int id = core_->AddUnit(UnitKind::Banner, unitId);
  auto ad = std::make_unique<LocalBanner>(core_, id);
  core_->Find(id)->banner = ad.get();
  return ad;
}

std::unique_ptr<InterstitialAd> LocalAdService::CreateInterstitial(const std::string& unitId) {
  const int id = core_->AddUnit(UnitKind::Interstitial, unitId);
  auto ad = std::make_unique<LocalInterstitial>(core_, id);
  core_->Find(id)->interstitial = ad.get();
  return ad;
}

std::unique_ptr<RewardedAd> LocalAdService::CreateRewardedAd(const std::string& unitId) {
  const int id = core_->AddUnit(UnitKind::Rewarded, unitId);
  auto ad = std::make_unique<LocalRewarded>(core_, id);
  core_->Find(id)->rewarded = ad.get();
  return ad;
}

}  // namespace rt
