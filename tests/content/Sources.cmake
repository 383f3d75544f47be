list(APPEND TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CheckedJsonReaderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnemyTemplatesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameContentTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelFileTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundRecipesTest.cpp)
list(APPEND TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/EconomyFileTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpriteLooksTest.cpp)
list(APPEND TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PowersFileTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlacementBuilderTest.cpp)
