#pragma once

#include <array>
#include <string_view>

/// The only addresses the game hands to the system's link opener: the game's own pages,
/// compiled in. Whatever a scene, a file or the player supplies is compared against this
/// list and opened only when it is one of these exactly.
class LinkAllowList {
 public:
  LinkAllowList() = delete;

  static constexpr std::string_view kFacebookPage = "https://www.facebook.com/FortressDefenceGame";
  static constexpr std::string_view kTwitterPage = "https://twitter.com/FortressDefence";
  static constexpr std::array<std::string_view, 2> kLinks{kFacebookPage, kTwitterPage};
  static_assert(kLinks[0].starts_with("https://") && kLinks[1].starts_with("https://"),
                "the game's pages are opened over https only");

  /// Whether `address` is one of the listed pages, character for character.
  static bool Allows(std::string_view address);
  /// Opens `address` when it is listed (with a "link" trace line); otherwise writes a
  /// warning and opens nothing. True when it was opened.
  static bool Open(std::string_view address);
};
