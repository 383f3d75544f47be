#pragma once

#include <memory>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Routine.h"
#include "platform/core/Handle.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

/// The progress display of a scene load, shared by the splash and the home menu's loading
/// panel: every frame until the load is done, the bar shows p = clamp(progress / 0.9, 0, 1)
/// and the label the whole percentage of p followed by "%". Counted in frames, so it moves
/// at time scale 0 too.
class LoadProgress {
 public:
  LoadProgress() = delete;

  /// Shows p on the bar and the label.
  static void Show(float progress, const rt::Handle<rt::Slider>& slider, const rt::Handle<rt::Text>& text);
  /// Follows `load` until it is done; the caller starts it on one of its behaviours.
  static rt::Routine Follow(std::shared_ptr<rt::AsyncOperation> load, rt::Handle<rt::Slider> slider,
                            rt::Handle<rt::Text> text);
};
