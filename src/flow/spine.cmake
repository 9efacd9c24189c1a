# The main program, the screens it owns, the title and the options.
list(APPEND FN_FLOW_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/MainProgram.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommandLine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Screens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditorEntry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogStage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/front/OptionsScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/front/TitleScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/front/TitleMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/front/TitleDoors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/front/TitleBlades.cpp
  ${CMAKE_CURRENT_LIST_DIR}/front/TitleLogo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/front/IntroAnim.cpp
  ${CMAKE_CURRENT_LIST_DIR}/front/GameFinishedScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/front/SplashScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/front/IntroTimeline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/front/IntroCallOuts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/front/IntroScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/front/CreditsRoll.cpp
  ${CMAKE_CURRENT_LIST_DIR}/front/CreditsScreen.cpp
)
