list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AffectZone.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AffectZoneButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AffectZoneLook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AffectZoneManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoostItemUI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IncreaseGameSpeed.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PanelSlide.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlateWhileText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorldPointer.cpp)
