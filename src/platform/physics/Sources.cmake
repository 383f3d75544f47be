list(APPEND PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BoxCollider2D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CircleCollider2D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Collider2D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EdgeCollider2D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FixtureBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayerCollisionTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Physics2D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsWorld.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PolygonCollider2D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QueryIndex.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rigidbody2D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShapeTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TriggerTracker.cpp)
