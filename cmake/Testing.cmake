# Test helpers. Unit and session tests are GoogleTest programs discovered by CTest;
# end-to-end tests run a command under a private Xvfb server.
include(GoogleTest)

# fn_add_gtest(<name> LABEL <unit|session> SOURCES ... LIBS ...)
function(fn_add_gtest name)
  cmake_parse_arguments(A "" "LABEL;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT A_LABEL)
    set(A_LABEL unit)
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  add_executable(${name} ${A_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/TestEnvironment.cpp)
  ferrownib_warnings(${name})
  target_compile_definitions(${name} PRIVATE
    FERROWNIB_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}" FERROWNIB_TEST_BUILD_DIR="${CMAKE_BINARY_DIR}")
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES LABELS ${A_LABEL} TIMEOUT ${A_TIMEOUT})
  # The folders and the audio driver come from tests/support/TestEnvironment.cpp:
  # discovered tests cannot carry more than one environment variable.
endfunction()

# fn_add_e2e(<name> [OWN_SERVER] COMMAND ...)
# The command runs under its own Xvfb (with OWN_SERVER it starts the server itself);
# e2e tests share one lock so servers never race. The runner returns only once
# nothing the command started is left, and fails the test when something was.
function(fn_add_e2e name)
  cmake_parse_arguments(A "OWN_SERVER" "TIMEOUT" "COMMAND" ${ARGN})
  if(NOT FERROWNIB_E2E)
    return()
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  set(runner bash ${CMAKE_SOURCE_DIR}/tests/support/e2e_run.sh)
  if(A_OWN_SERVER)
    set(command ${runner} ${A_COMMAND})
  else()
    set(command xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" ${runner} ${A_COMMAND})
  endif()
  add_test(NAME ${name} COMMAND ${command} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES LABELS e2e TIMEOUT ${A_TIMEOUT} RESOURCE_LOCK xserver
    ENVIRONMENT "FERROWNIB_SOURCE_DIR=${CMAKE_SOURCE_DIR};FERROWNIB_BUILD_DIR=${CMAKE_BINARY_DIR}")
endfunction()
