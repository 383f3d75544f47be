list(APPEND TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/UpgradedCharacterParameterTest.cpp)
list(APPEND TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CheckTargetHelperTest.cpp)
