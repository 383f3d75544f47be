list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/UpgradedCharacterParameter.cpp)
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CheckTargetHelper.cpp)
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Projectile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProjectileReuse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ArrowProjectile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SimpleProjectile.cpp)
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BackGroundControllerX.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CameraController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FixedCamera.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Helper_Swipe.cpp)
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GetTouchListener.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AddAndUpgradePlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CharacterManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CharacterSpawnPoint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BuyCharacterBtn.cpp)
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BallisticAim.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Player_Archer.cpp)
