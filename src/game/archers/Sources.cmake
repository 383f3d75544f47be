list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/UpgradedCharacterParameter.cpp)
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CheckTargetHelper.cpp)
