list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FloatingText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FloatingTextManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Menu_Victory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UI_UI.cpp)
