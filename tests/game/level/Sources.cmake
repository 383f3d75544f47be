list(APPEND TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GameLevelSetupTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameManagerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlobalValueTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelEnemyManagerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpawnSystemHelperTest.cpp)
list(APPEND TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TheFortrestTest.cpp)
