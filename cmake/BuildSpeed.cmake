# Build speed for everyone who works on the game: a faster linker and less debug info for the
# linker to copy. Included near the top of CMakeLists.txt, so these apply to every target after it.
include_guard(GLOBAL)
include(CheckLinkerFlag)

# lld links the whole-archive executables several times faster than ld.bfd.
option(GLANCE_FAST_LINKER "Link with lld when it is installed" ON)
if(GLANCE_FAST_LINKER AND NOT CMAKE_EXE_LINKER_FLAGS MATCHES "-fuse-ld=")
  check_linker_flag(CXX "-fuse-ld=lld" GLANCE_HAVE_LLD)
  if(GLANCE_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# RelWithDebInfo keeps its debug info beside each object file (.dwo) instead of in it: the
# linker no longer copies it, and the line tables that backtraces need stay in the binary.
option(GLANCE_SPLIT_DWARF "Split RelWithDebInfo debug info into .dwo files" ON)
if(GLANCE_SPLIT_DWARF AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options($<$<CONFIG:RelWithDebInfo>:-gsplit-dwarf>)
endif()

# The optimised tree is for playing; its debug info is line tables, enough for backtraces and
# profiles. Stepping through code is for the sanitizer tree, which keeps full debug info.
option(GLANCE_LINE_TABLES_ONLY "RelWithDebInfo keeps line tables only (-g1)" ON)
if(GLANCE_LINE_TABLES_ONLY)
  add_compile_options($<$<CONFIG:RelWithDebInfo>:-g1>)
endif()

# Most of a small file's compile time goes on parsing the standard headers again; each target
# parses them once into a precompiled header instead.
option(GLANCE_PCH "Precompile the standard headers that most files include" ON)
set(GLANCE_PCH_HEADERS <algorithm> <array> <cmath> <cstdint> <functional> <limits> <map> <memory>
    <optional> <set> <string> <string_view> <typeindex> <unordered_map> <utility> <vector>)
function(glance_precompile_headers target)
  if(GLANCE_PCH)
    target_precompile_headers(${target} PRIVATE ${GLANCE_PCH_HEADERS} ${ARGN})
  endif()
endfunction()

# Test code takes milliseconds to run and twice as long to compile optimised: the test binaries
# of an optimised tree are built unoptimised, with line tables only (the game code they link stays
# optimised; the sanitizer tree is the one to debug tests in).
function(glance_unoptimised target)
  target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O0 -g1>)
endfunction()
