list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BatterySaverToggle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConfirmPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FlashScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LanguageToggle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LargerTextToggle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Level.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LinkAllowList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadProgress.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainMenuHomeScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MapControllerUI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NotEnoughCoins.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResetData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveReset.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopCharacterUpgrade.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopItemReward.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopItemUpgrade.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopNotice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopPriceTint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopPurchase.cpp)
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TutorialGuide.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TutorialSandbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VolumeSlider.cpp)
