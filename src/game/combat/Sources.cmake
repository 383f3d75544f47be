list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/WeaponEffectResolver.cpp)
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Enemy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GiveCoinWhenDie.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GiveExpWhenDie.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HealthBarEnemyNew.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpawnItemHelper.cpp)
