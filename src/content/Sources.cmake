list(APPEND CONTENT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CheckedJsonReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DemoScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameContent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelSetupBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnemySpawnerBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnemyTemplates.cpp)
list(APPEND CONTENT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CombatTemplates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FortressBuilder.cpp)
list(APPEND CONTENT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LevelMenuBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayingScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PowersBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlacementBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PowersFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundBank.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundRecipes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiKit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiTemplates.cpp)
list(APPEND CONTENT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AdOffersBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ArcherTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Economy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EconomyFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MapBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuCanvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunWideObjects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SplashScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TutorialScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ArcherTemplates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BattlefieldBuilder.cpp)
