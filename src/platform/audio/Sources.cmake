list(APPEND PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AudioClip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioDeviceOpener.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioSource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClipRenderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MixBus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MixerAudioBackend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SilentAudioBackend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundSynth.cpp)
