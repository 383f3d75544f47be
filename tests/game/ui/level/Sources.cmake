list(APPEND TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FloatingTextTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuManagerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Menu_VictoryTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UI_UITest.cpp)
list(APPEND TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PlayingSceneTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayingSceneVisualTest.cpp)
