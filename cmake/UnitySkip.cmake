# Sources the unity build compiles on their own: each one defines a file-local helper, constant or
# test table of the same name as another source of its batch, or a name at file scope that a
# header of a later source shadows or makes ambiguous (DateUtil.cpp's `using namespace std::chrono`
# would reach every later source of its batch). Listed here rather than renamed so that a
# batch's make-up never needs an edit in the game's code; a new clash is a new line (or, for a
# one-file helper, a rename: a line here moves every later source into another batch). Check
# the batches of both trees after adding sources: scripts/unity-check.
set(game_unity_skip
  src/character/CharacterContacts.cpp
  src/character/model/CharacterModel.cpp
  src/kitchen/screen/DinnerOrderCards.cpp
  src/kitchen/screen/DinnerScreen.cpp
  src/kitchen/screen/KitchenBookScreens.cpp
  src/profile/DateUtil.cpp
  src/profile/LocalDBCharacter.cpp
  src/profile/LocalDBPacing.cpp
  src/profile/PlayerInfoSave.cpp
  src/rewards/boxes/CardOpenScreen.cpp
  src/rewards/boxes/CardTipsPopUp.cpp
  src/rewards/boxes/OpenSymbolCardPopUp.cpp
  src/run/GameStats.cpp
  src/run/objects/MovingObstacles.cpp
  src/screens/meta/MissionPopup.cpp
  src/screens/videos/BubbleRewardPopup.cpp
  src/screens/videos/VideoOfferTips.cpp
  src/ui/character/CharacterCardPanel.cpp
  src/ui/character/CharacterScreen.cpp
  src/ui/character/CharacterScreenKit.cpp
  tests/engine/PhysicsTest.cpp
  tests/native/AllocationCounting.cpp  # replaces operator new to count allocations
  tests/core/AllocationCounting.cpp  # replaces operator new to count allocations
  tests/engine/AllocationCounting.cpp  # replaces operator new to count allocations
  tests/profile/AllocationCounting.cpp  # replaces operator new to count allocations
  tests/host/BoardGuideHostTest.cpp
  tests/host/CeilingBreakHostTest.cpp
  tests/host/CharacterPanelLinkHostTest.cpp
  tests/host/CharacterRenderingTest.cpp
  tests/host/CharacterScreenHostTest.cpp
  tests/host/CharacterScreenPlayThroughTest.cpp
  tests/host/CityStagedPropsPlayTest.cpp
  tests/host/DebugBoardsHostTest.cpp
  tests/host/DebugKeysHostTest.cpp
  tests/host/DebugOverlaysHostTest.cpp
  tests/host/DemoScreenHostTest.cpp
  tests/host/DragScriptLineTest.cpp
  tests/host/FreeRewardAmountsHostTest.cpp
  tests/host/PowerupsAcrossRunsHostTest.cpp
  tests/host/SettingsPopupHostTest.cpp
  tests/host/ShopPlayThroughTest.cpp
  tests/host/ShopScreenHostTest.cpp
  tests/kitchen/KitchenLackTipTest.cpp
  tests/online/LoginTest.cpp
  tests/online/RequestFormsTest.cpp
  tests/online/ResultsLinkTest.cpp
  tests/online/SignedStampTest.cpp
  tests/profile/PlayerInfoTest.cpp
  tests/profile/PlayerLevelCurveTest.cpp
  tests/profile/PlayerPrefsSelfSelfTest.cpp
  tests/profile/RewardBookkeepingTest.cpp
  tests/profile/SaveBuffersTest.cpp
  tests/profile/SaveFileFormatTest.cpp
  tests/profile/SettingsTest.cpp
  tests/rewards/BoxRulesTest.cpp
  tests/screens/MetaPopupRulesTest.cpp
  tests/screens/ResultsPayoutTest.cpp
  tests/ui/ScreensTest.cpp
  tests/ui/tutorial/Tutorial5Test.cpp
  tests/ui/widgets/SmallUiHelpersTest.cpp
)
list(TRANSFORM game_unity_skip PREPEND ${PROJECT_SOURCE_DIR}/)
set_source_files_properties(${game_unity_skip} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
