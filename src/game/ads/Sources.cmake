list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AdsManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GiftVideoAd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MobileAdController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VideoAdController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VideoAdItem.cpp)
