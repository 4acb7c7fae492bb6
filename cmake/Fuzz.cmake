# The fuzz build: clang's libFuzzer with AddressSanitizer and UBSan over the whole engine and game,
# so a reader's fault anywhere below it is caught. The targets themselves live in tests/fuzz/.
option(GLANCE_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
if(GLANCE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "GLANCE_FUZZ needs clang (cmake --preset fuzz)")
  endif()
  # clang 14's "function" check cannot place its prologue data in a coroutine alongside coverage
  # counters ("Cannot represent a difference across sections"); the routines are coroutines.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow -fno-sanitize=function
                      -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()
