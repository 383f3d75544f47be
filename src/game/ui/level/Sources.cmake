list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ArcherInformation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BlackScreenUI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FloatingText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FloatingTextManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FPSDisplay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameMode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HideWhenLevelEnds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HintTurns.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelEarnings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Menu_Victory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveNotice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SavingLabel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tutorial.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UI_UI.cpp)
