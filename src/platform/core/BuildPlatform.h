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

}  // namespace rt
