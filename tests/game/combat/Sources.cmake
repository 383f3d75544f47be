list(APPEND TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/WeaponEffectResolverTest.cpp)
list(APPEND TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/EnemyAttackTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnemyStatusEffectsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnemyTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HealthBarEnemyNewTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpawnItemHelperTest.cpp)
