list(APPEND TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CommandLineTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ControlPlaceTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FortressProcessTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RandomPressesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutoplayRunTest.cpp)
