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

# Programs link with lld, or else gold, where the toolchain has one: either takes about
# half the CPU of the default linker on a test program, and the test run links a hundred.
include(CheckLinkerFlag)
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

# The developers' trees write their debug information compressed, in the objects and in the
# programs: every test program carries the whole game, and uncompressed their debug sections
# alone take gigabytes of disk. Off unless asked for (the presets with tests ask): a
# packager's own debug flags and tools (which split and shrink the debug information
# themselves) get the sections as the compiler writes them.
option(FERROWNIB_COMPRESS_DEBUG "Write the debug information compressed (-gz)" OFF)
if(FERROWNIB_COMPRESS_DEBUG)
  check_linker_flag(CXX -gz FERROWNIB_HAS_COMPRESSED_DEBUG)
  if(FERROWNIB_HAS_COMPRESSED_DEBUG)
    add_compile_options(-gz)
    add_link_options(-gz)
  endif()
endif()
unset(CMAKE_REQUIRED_LINK_OPTIONS)

# The player's build is hardened: a position-independent program, the stack protector, the
# C library's checked functions, control-flow protection and a read-only relocation table
# bound at start. Flags a
# packager passes (CFLAGS, CXXFLAGS, CPPFLAGS, LDFLAGS) come first and stay: a
# _FORTIFY_SOURCE level given there is kept.
option(FERROWNIB_HARDENING "Build hardened programs (PIE, stack protector, _FORTIFY_SOURCE, RELRO and BIND_NOW)" OFF)
if(FERROWNIB_HARDENING)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong -fstack-clash-protection)
  # Control-flow protection (CET) where the processor family has it.
  include(CheckCXXCompilerFlag)
  check_cxx_compiler_flag(-fcf-protection FERROWNIB_HAS_CF_PROTECTION)
  if(FERROWNIB_HAS_CF_PROTECTION)
    add_compile_options(-fcf-protection)
  endif()
  if(NOT "${CMAKE_CXX_FLAGS} ${CMAKE_C_FLAGS} $ENV{CPPFLAGS}" MATCHES "_FORTIFY_SOURCE")
    # The checks need the optimiser; a debug build has none.
    add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  endif()
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
