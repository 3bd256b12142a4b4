# Shared compile settings and the helper that builds one layer library from
# the sources of its folder. A layer links only what it may depend on, so a
# file that reaches above its layer fails to build.

function(stayvex_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local
                                           -Wnon-virtual-dtor -Wold-style-cast)
  if(STAYVEX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# stayvex_layer(<name> DEPENDS <targets...>)
# Builds the static library stayvex_<name> from every .cpp/.h in the calling folder.
function(stayvex_layer name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_library(stayvex_${name} STATIC ${sources})
  target_include_directories(stayvex_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(stayvex_${name} PUBLIC ${ARG_DEPENDS})
  stayvex_warnings(stayvex_${name})
endfunction()
