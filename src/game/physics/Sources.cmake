list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/RaycastController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Controller2D.cpp)
