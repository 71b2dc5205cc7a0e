# Warnings for our own code only; library headers are included as system headers.
set(BUSRUN_WARNINGS -Wall -Wextra -Wpedantic -Wshadow=local -Wno-unused-parameter
  -Wno-restrict)  # GCC 12 reports false -Wrestrict overlaps inside std::string

# busrun_game_library(NAME FOLDER DEPS...): one static library per game folder, sources globbed
# from the folder so that adding a component needs no CMake edit.
function(busrun_game_library name folder)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT srcs)
    set(srcs ${BUSRUN_ROOT}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${BUSRUN_ROOT})
  target_compile_options(${name} PRIVATE ${BUSRUN_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()
