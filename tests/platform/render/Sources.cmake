list(APPEND TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/QoiImageTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RasterCacheTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextureAtlasTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiPainterTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowInputTest.cpp)
