list(APPEND TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CleanSlateTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameOrderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InputTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayersTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LifecycleTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LookupTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainThreadQueueTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RoutineTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TraceTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TransformTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RandomTest.cpp)
