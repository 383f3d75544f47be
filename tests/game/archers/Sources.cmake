list(APPEND TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/UpgradedCharacterParameterTest.cpp)
list(APPEND TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CheckTargetHelperTest.cpp)
list(APPEND TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ArrowProjectileTest.cpp)
list(APPEND TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SimpleProjectileTest.cpp)
list(APPEND TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ProjectileReuseTest.cpp)
list(APPEND TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CameraControllerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FixedCameraTest.cpp)
list(APPEND TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ArcherPlacementTest.cpp)
list(APPEND TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BallisticAimTest.cpp)
list(APPEND TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Player_ArcherTest.cpp)
