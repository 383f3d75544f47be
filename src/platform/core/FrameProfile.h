#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <unordered_map>

namespace rt {

class Component;

/// Where the frames' time goes, by part of the program: the physics (Box2D's step, bringing
/// colliders up to date, the trigger pass, every query), the interface (pointer routing and
/// the hooks of components on interface objects) and the rest of the game's logic. For
/// benchmarks: nothing is measured unless a profile is made active, and then every step of
/// the frame pays for two clock reads, so a profiled frame is slower than a plain one; its
/// shares are what it is for.
class FrameProfile {
 public:
  enum class Part { Logic, Physics, Interface };
  static constexpr int kParts = 3;

  /// Tells which part a component's hooks belong to; asked once per component.
  using Classifier = std::function<Part(const Component&)>;

  explicit FrameProfile(Classifier classify) : classify_(std::move(classify)) {}

  /// The profile being filled; nullptr (the default) when none.
  static FrameProfile* active() { return active_; }
  /// Starts filling this profile (one at a time); Stop ends it.
  void Start();
  void Stop();

  /// Seconds spent in each part since Start.
  double seconds(Part part) const { return seconds_[static_cast<size_t>(part)]; }
  double totalSeconds() const;
  /// The share of a part in the total, 0..1.
  double share(Part part) const;

  /// The part a component's hooks are charged to.
  Part PartOf(const Component& component);

  /// For hot paths: charges the time until the matching Leave to `part` and returns the
  /// part to give back to Leave; a load and a test when no profile is active.
  static Part Enter(Part part) {
    if (active_ == nullptr) [[likely]]
      return Part::Logic;
    return active_->Switch(part);
  }
  static void Leave(Part outer) {
    if (active_ != nullptr) [[unlikely]]
      active_->Switch(outer);
  }

  /// Charges the time until it ends to `part`; what an inner scope takes is its own.
  class Scope {
   public:
    explicit Scope(Part part) : profile_(active_) {
      if (profile_) outer_ = profile_->Switch(part);
    }
    ~Scope() {
      if (profile_) profile_->Switch(outer_);
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    FrameProfile* profile_;
    Part outer_ = Part::Logic;
  };

 private:
  using Clock = std::chrono::steady_clock;
  // Charges the time since the last switch to the current part; returns the former part.
  Part Switch(Part part);

  static inline FrameProfile* active_ = nullptr;
  Classifier classify_;
  std::unordered_map<const Component*, Part> parts_;
  std::array<double, kParts> seconds_{};
  Part current_ = Part::Logic;
  Clock::time_point since_{};
};

}  // namespace rt
