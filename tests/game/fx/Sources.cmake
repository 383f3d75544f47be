list(APPEND TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AutoDestroyTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FadeHelperTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VisualHelpersTest.cpp)
