# The year of the campaign: the year file, the calendar, the office and the shop.
list(APPEND FN_FLOW_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/YearFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Bill.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CongratsDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopStock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopBriefcase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopToolTip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OfficeRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OfficeSounds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OfficeDiseaseList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OfficeScanner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OfficeGauge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OfficeHotSpots.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OfficeNib.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OfficeCuredSequence.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OfficeScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MapCursorWalk.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MapScreen.cpp
)
