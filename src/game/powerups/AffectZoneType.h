#pragma once

#include <cstdint>

/// The three area spells.
enum class AffectZoneType : int32_t {
  Lighting = 0,  ///< lightning strikes, again every lightingRate seconds
  Frozen = 1,    ///< one pass of frost hits that freeze
  Poison = 2,    ///< poison, again every poisonRate seconds
};
