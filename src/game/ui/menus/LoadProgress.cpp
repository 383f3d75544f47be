#include "game/ui/menus/LoadProgress.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

void LoadProgress::Show(float progress, const rt::Handle<rt::Slider>& slider, const rt::Handle<rt::Text>& text) {
  const double p = std::clamp(static_cast<double>(progress) / 0.9, 0.0, 1.0);
  if (slider) slider->SetValue(static_cast<float>(p));
  // The tolerance keeps a fraction like 0.7, which floats hold as 0.6999999, at 70 %.
  if (text) text->text = std::to_string(static_cast<int>(std::floor(p * 100.0 + 1e-4))) + "%";
}

namespace {

// The routine is a member function: clang 14 cannot emit a static or free coroutine once
// coverage instrumentation and the function sanitizer are both on, as in the fuzzing build.
struct Follower {
  rt::Routine Run(std::shared_ptr<rt::AsyncOperation> load, rt::Handle<rt::Slider> slider,
                  rt::Handle<rt::Text> text) const {
    while (load && !load->isDone) {
      LoadProgress::Show(load->progress, slider, text);
      co_await rt::NextFrame{};
    }
  }
};
// Lives for the whole program, so a routine's frame never points at a dead object.
constexpr Follower kFollower;

}  // namespace

rt::Routine LoadProgress::Follow(std::shared_ptr<rt::AsyncOperation> load, rt::Handle<rt::Slider> slider,
                                 rt::Handle<rt::Text> text) {
  return kFollower.Run(std::move(load), std::move(slider), std::move(text));
}
