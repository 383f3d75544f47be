#pragma once

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace rt {

/// Whether this build is for iOS: the settings that differ per platform (advertising
/// identifiers, say) take the iOS value there and the Android value everywhere else, the
/// desktop included.
#if defined(__APPLE__) && TARGET_OS_IOS
inline constexpr bool kBuildForIos = true;
#else
inline constexpr bool kBuildForIos = false;
#endif

/// Whether this build may start threads: everywhere but a web build made without them,
/// where work that would go to a thread of its own is done on the game thread, at a moment
/// no frame waits for it (before the first frame, behind the page's loading bar).
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kBuildHasThreads = false;
#else
inline constexpr bool kBuildHasThreads = true;
#endif

}  // namespace rt
