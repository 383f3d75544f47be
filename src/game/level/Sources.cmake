list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GameLevelSetup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlobalValue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelEnemyManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpawnSystemHelper.cpp)
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TheFortrest.cpp)
