list(APPEND TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AdsManagerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelAdvertsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RewardedVideoTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopVideoOfferTest.cpp)
