list(APPEND PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FirstReadStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MemoryStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveLocation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveLock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SqliteStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoreTransaction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoreWriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SyncedStore.cpp)
