#include "game/ui/menus/LoadProgress.h"

#include <algorithm>
#include <cmath>
#include <string>

void LoadProgress::Show(float progress, const rt::Handle<rt::Slider>& slider, const rt::Handle<rt::Text>& text) {
  const double p = std::clamp(static_cast<double>(progress) / 0.9, 0.0, 1.0);
  if (slider) slider->SetValue(static_cast<float>(p));
  // The tolerance keeps a fraction like 0.7, which floats hold as 0.6999999, at 70 %.
  if (text) text->text = std::to_string(static_cast<int>(std::floor(p * 100.0 + 1e-4))) + "%";
}

rt::Routine LoadProgress::Follow(std::shared_ptr<rt::AsyncOperation> load, rt::Handle<rt::Slider> slider,
                                 rt::Handle<rt::Text> text) {
  while (load && !load->isDone) {
    Show(load->progress, slider, text);
    co_await rt::NextFrame{};
  }
}
