# Test helpers. Unit and session tests are GoogleTest programs discovered by CTest;
# end-to-end tests run a command under a private Xvfb server.
include(GoogleTest)

option(FERROWNIB_TESTS_PER_PROGRAM "Run each test program as one CTest test" OFF)

# Every program the unit tests run, and nothing else: the sanitized tree builds only these
# (and its fuzz programs). A unit test that runs a program of its own adds it here.
add_custom_target(unit_test_programs)

# The flags every test program's own code is compiled with.
function(fn_test_target name)
  ferrownib_warnings(${name})
  target_compile_definitions(${name} PRIVATE
    FERROWNIB_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}" FERROWNIB_TEST_BUILD_DIR="${CMAKE_BINARY_DIR}")
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
endfunction()

# Precompiled test headers (GoogleTest's and the heaviest standard ones) pay in both
# compilers: under clang (the sanitized tree) a fifth of the CPU of a test source; under
# GCC (the ci tree, the test code at -O0 with line tables, see tests/CMakeLists.txt) about
# a third, for one header of about 120 MB built once.
set(FERROWNIB_TEST_PCH ON)

# fn_test_environment_library(): called once in tests/, whose compile options the test
# programs share. The start-up code of every test program, compiled once, and the owner of
# the precompiled headers the test programs reuse.
function(fn_test_environment_library)
  add_library(fn_test_environment OBJECT ${CMAKE_SOURCE_DIR}/tests/support/TestEnvironment.cpp)
  fn_test_target(fn_test_environment)
  if(FERROWNIB_TEST_PCH)
    target_precompile_headers(fn_test_environment PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/PrecompiledHeaders.h)
    get_directory_property(options COMPILE_OPTIONS)
    set_property(GLOBAL PROPERTY FN_TEST_PCH_OPTIONS "${options}")
  endif()
endfunction()

# fn_add_gtest(<name> LABEL <unit|session> SOURCES ... LIBS ...)
function(fn_add_gtest name)
  cmake_parse_arguments(A "" "LABEL;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT A_LABEL)
    set(A_LABEL unit)
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  add_executable(${name} ${A_SOURCES})
  fn_test_target(${name})
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest_main fn_test_environment)
  # Where the test code is compiled with the flags of the precompiled headers (not so in
  # tests/fuzz, whose code keeps the tree's optimisation), it reuses them.
  get_directory_property(options COMPILE_OPTIONS)
  get_property(pch_options GLOBAL PROPERTY FN_TEST_PCH_OPTIONS)
  if(FERROWNIB_TEST_PCH AND options STREQUAL pch_options)
    target_precompile_headers(${name} REUSE_FROM fn_test_environment)
  endif()
  if(A_LABEL STREQUAL "unit")
    add_dependencies(unit_test_programs ${name})
  endif()
  if(FERROWNIB_TESTS_PER_PROGRAM)
    # A sanitized program takes about half a second to start, which each of a thousand
    # small tests would pay again: there the whole program is one test.
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(${name} PROPERTIES LABELS ${A_LABEL} TIMEOUT 900)
    return()
  endif()
  # Session tests play whole levels: they start before the quick unit tests.
  set(cost 0)
  if(A_LABEL STREQUAL "session")
    set(cost 50)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES LABELS ${A_LABEL} TIMEOUT ${A_TIMEOUT} COST ${cost})
  # The folders and the audio driver come from tests/support/TestEnvironment.cpp:
  # discovered tests cannot carry more than one environment variable.
endfunction()

# What the e2e tests take, measured (tests/support/e2e_measure.py): "<name> <cores> <seconds>",
# the cores it keeps busy (its X servers, games and tools together: user and system time
# over wall time, rounded; 1 for every test not listed) and about how long it runs on a
# quiet machine (20 s for every test not listed). Most tests mostly wait on the game's
# real-time sequences and keep less than one core busy; the two spoiled-file tables run
# several games at once. Measure again when a test grows or shrinks a lot.
set(FN_E2E_MEASURED
  "flow_e2e_spoiled_players 2 83" "app_e2e_spoiled_data 2 37" "platform_e2e_lost_display 2 3"
  "flow_e2e_save_kills 1 122" "flow_e2e_intro 1 120" "flow_e2e_profile_kills 1 90"
  "app_e2e_crash_recovery 1 53" "flow_e2e_full_disk 1 52" "app_e2e_settings_kills 1 44"
  "flow_e2e_cured 1 41" "flow_e2e_journey 1 40" "flow_e2e_office 1 40" "flow_e2e_players 1 35"
  "app_e2e_program_without_audio 1 34" "flow_e2e_calendar 1 34" "editor_e2e_save 1 33"
  "flow_e2e_scratch_player 1 32" "ui_e2e_widgets 1 30" "flow_e2e_options 1 29"
  "play_e2e_hud 1 29" "play_e2e_result 1 28" "play_e2e_menu 1 26")

# fn_add_e2e(<name> [OWN_SERVER] [TIMEOUT <s>] COMMAND ...)
# The command runs under an Xvfb of its own (with OWN_SERVER it starts the server
# itself), which picks its display number without a race, so e2e tests run in parallel.
# The runner returns only once nothing the command started is left, and fails the test
# when something was.
function(fn_add_e2e name)
  cmake_parse_arguments(A "OWN_SERVER" "TIMEOUT" "COMMAND" ${ARGN})
  # The scripts steer the program through its developer seams.
  if(NOT FERROWNIB_E2E OR NOT FERROWNIB_DEV_SEAMS)
    return()
  endif()
  # Room for a loaded machine, where parallel tests take several times as long as alone;
  # the limit only ends a test that hangs.
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 600)
  endif()
  set(runner bash ${CMAKE_SOURCE_DIR}/tests/support/e2e_run.sh)
  if(A_OWN_SERVER)
    set(command ${runner} ${A_COMMAND})
  else()
    set(command ${runner} --x-server ${A_COMMAND})
  endif()
  add_test(NAME ${name} COMMAND ${command} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  # It counts as the cores it keeps busy for ctest -j, so that parallel tests do not
  # starve each other; a single rasterizer thread costs the least CPU in all. A fresh tree
  # has no times of earlier runs to order by, so ctest -j starts the tests in the order of
  # their costs, here their seconds: the long e2e tests first, the session tests (50) and
  # the short e2e tests next, the unit tests (0) last, so that no long test is left
  # running alone at the end.
  set(cores 1)
  set(cost 20)
  foreach(entry IN LISTS FN_E2E_MEASURED)
    string(REPLACE " " ";" entry "${entry}")
    list(GET entry 0 measured)
    if(measured STREQUAL name)
      list(GET entry 1 cores)
      list(GET entry 2 cost)
    endif()
  endforeach()
  # ctest -j starts a test of two cores only once two slots are free, which after the first
  # moment, with single tests filling every slot that frees, comes only near the end: such
  # a test starts among the first, while every slot is free.
  if(cores GREATER 1)
    math(EXPR cost "${cost} + 200")
  endif()
  set_tests_properties(${name} PROPERTIES LABELS e2e TIMEOUT ${A_TIMEOUT} PROCESSORS ${cores}
    COST ${cost}
    ENVIRONMENT "FERROWNIB_SOURCE_DIR=${CMAKE_SOURCE_DIR};FERROWNIB_BUILD_DIR=${CMAKE_BINARY_DIR};FERROWNIB_E2E_PIXELS=$<TARGET_FILE:e2e_pixels>;LP_NUM_THREADS=1")
endfunction()
