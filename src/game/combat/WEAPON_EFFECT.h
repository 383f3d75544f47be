#pragma once

#include <cstdint>

/// The extra effect a weapon applies. As a hit's override, NONE means "no override".
enum class WEAPON_EFFECT : int32_t {
  NONE = 0,      ///< plain hit
  POISON = 1,    ///< may poison (chance, time and damage per second from the record)
  FREEZE = 2,    ///< may freeze (chance and time from the record)
  LIGHTING = 3,  ///< always applies a short lightning stun
};
