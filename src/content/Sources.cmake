list(APPEND CONTENT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DemoScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameContent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelSetupBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlaceholderEnemyTemplates.cpp)
