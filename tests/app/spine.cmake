# Application object, frame loop, screens and fades, input, images, colours, errors.
fn_add_gtest(app_spine_test LABEL unit
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/SpineFixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FrameLoopTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameFadeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ChangeScreenTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InputTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImageBankTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ErrorReportTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UtilityTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ColorTest.cpp
  LIBS fn_app)

# The real program on a bare X server: start, a second copy (also with the lock file unusable),
# closing, the stop signals, a missing picture.
find_package(X11)
if(TARGET ferrownib AND X11_FOUND)
  add_executable(close_window_tool ${CMAKE_CURRENT_LIST_DIR}/CloseWindowTool.cpp)
  ferrownib_warnings(close_window_tool)
  target_link_libraries(close_window_tool PRIVATE ${X11_LIBRARIES})
  target_include_directories(close_window_tool PRIVATE ${X11_INCLUDE_DIR})
  foreach(mode start second second-folder second-link second-unreadable second-nolock no-home close
               stop-term stop-int stop-hup missing)
    fn_add_e2e(app_e2e_spine_${mode}
      COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e_spine.sh ${mode} $<TARGET_FILE:ferrownib>
              $<TARGET_FILE:close_window_tool>)
  endforeach()
  # One table of spoiled data files (cut short, empty, garbage, deleted), each through the
  # real program: exit code 1 and an error log that names the file.
  fn_add_e2e(app_e2e_spoiled_data
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e_spoiled_data.sh $<TARGET_FILE:ferrownib>)
  # The start-up notice: killed, stopped or closed while it shows.
  foreach(mode kill term close)
    fn_add_e2e(app_e2e_notice_${mode}
      COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e_notice.sh ${mode} $<TARGET_FILE:ferrownib>
              $<TARGET_FILE:close_window_tool>)
  endforeach()
endif()
