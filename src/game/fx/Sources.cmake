list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AnimationHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimDisableAuto.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutoDestroy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutoDisableParticleSystemHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BezierCollider2D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FadeHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParticleSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReleaseOnDisable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RiseAndFade.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RotateAround.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextShadow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpdateBackground.cpp)
