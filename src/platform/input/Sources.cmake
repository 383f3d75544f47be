list(APPEND PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FingerSlots.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InputRecorder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InputRecording.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InputReplay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScriptedInput.cpp)
