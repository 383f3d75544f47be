list(APPEND TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AffectZoneTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoostItemUITest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IncreaseGameSpeedTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PowersVisualTest.cpp)
