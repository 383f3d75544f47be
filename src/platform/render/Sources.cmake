list(APPEND PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AtlasPacker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Camera.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DebugOverlay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameSignature.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PngImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QoiImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RasterCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlRenderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpriteLibrary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpriteRenderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextureAtlas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextureCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiPainter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Window.cpp)
