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
)
