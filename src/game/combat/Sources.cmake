list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/WeaponEffectResolver.cpp)
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/EffectMark.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Enemy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GiveCoinWhenDie.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GiveExpWhenDie.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HealthBarEnemyNew.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpawnItemHelper.cpp)
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/EnemyCallMinion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnemyMeleeAttack.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnemyRangeAttack.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnemyThrowAttack.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GroundMotion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmartEnemyGrounded.cpp)
