# Project-wide warning, sanitizer and debug-information flags.
function(ferrownib_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
  # GCC 12 at -O3 warns of overlapping copies inside the standard library's own string
  # concatenation, where none can happen; GCC 13 no longer does.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(FERROWNIB_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# The sanitized tree: AddressSanitizer and UndefinedBehaviorSanitizer, whose every report
# stops the program. With FERROWNIB_FUZZ (clang) the same tree also makes the fuzz programs:
# the game's libraries carry the fuzzer's coverage, and the fuzz programs link the fuzzer's
# main (tests/fuzz).
if(FERROWNIB_SANITIZE OR FERROWNIB_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(FERROWNIB_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Debug information is written compressed, in the objects and in the programs. Every test
# program carries the whole game, and uncompressed their debug sections alone take
# gigabytes of disk in a build with debug information.
include(CheckLinkerFlag)
# Programs link with lld, or else gold, where the toolchain has one: either takes about
# half the CPU of the default linker on a test program, and the test run links a hundred.
check_linker_flag(CXX -fuse-ld=lld FERROWNIB_HAS_LLD)
if(FERROWNIB_HAS_LLD)
  add_link_options(-fuse-ld=lld)
  set(CMAKE_REQUIRED_LINK_OPTIONS -fuse-ld=lld)
else()
  check_linker_flag(CXX -fuse-ld=gold FERROWNIB_HAS_GOLD)
  if(FERROWNIB_HAS_GOLD)
    add_link_options(-fuse-ld=gold)
    set(CMAKE_REQUIRED_LINK_OPTIONS -fuse-ld=gold)
  endif()
endif()
check_linker_flag(CXX -gz FERROWNIB_HAS_COMPRESSED_DEBUG)
unset(CMAKE_REQUIRED_LINK_OPTIONS)
if(FERROWNIB_HAS_COMPRESSED_DEBUG)
  add_compile_options(-gz)
  add_link_options(-gz)
endif()
