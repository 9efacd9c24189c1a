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
check_linker_flag(CXX -gz FERROWNIB_HAS_COMPRESSED_DEBUG)
if(FERROWNIB_HAS_COMPRESSED_DEBUG)
  add_compile_options(-gz)
  add_link_options(-gz)
endif()
