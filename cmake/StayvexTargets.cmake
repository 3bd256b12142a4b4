# Shared compile settings and the helper that builds one layer library from
# the sources of its folder. Every layer records which layers it may use; the
# include check (cmake/CheckIncludes.cmake, run by CTest) fails on any
# `#include "x/..."` that reaches a layer outside that list.

function(stayvex_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local
                                           -Wnon-virtual-dtor -Wold-style-cast)
  if(STAYVEX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# The folder of the calling CMakeLists.txt relative to src/ or the project
# root ("forms/menu", "platform/web", "tools/portal-sim").
function(stayvex_folder_prefix out)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  if(rel MATCHES "^\\.\\.")
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(${out} ${rel} PARENT_SCOPE)
endfunction()

# stayvex_record_layer(<target> USES <targets...> [HEADERS_OF <targets...>])
# Notes for the include check that files of the calling folder belong to
# <target> and may include the headers of the layers it links (USES) and of
# layers whose headers alone it uses (HEADERS_OF, e.g. a plugin interface).
function(stayvex_record_layer target)
  cmake_parse_arguments(ARG "" "" "USES;HEADERS_OF" ${ARGN})
  stayvex_folder_prefix(prefix)
  set(allowed "")
  foreach(dep ${ARG_USES} ${ARG_HEADERS_OF})
    if(dep MATCHES "^stayvex_")
      list(APPEND allowed ${dep})
    endif()
  endforeach()
  string(REPLACE ";" "," allowed "${allowed}")
  set_property(GLOBAL APPEND PROPERTY STAYVEX_LAYERS "${target}=${prefix}=${allowed}")
endfunction()

# stayvex_layer(<name> DEPENDS <targets...> [HEADERS_OF <targets...>] [SHARED|MODULE])
# Builds the library stayvex_<name> from every .cpp/.h/.qrc of the calling
# folder; subfolders with a CMakeLists.txt of their own are layers of their own.
function(stayvex_layer name)
  cmake_parse_arguments(ARG "SHARED;MODULE" "" "DEPENDS;HEADERS_OF" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  set(kind STATIC)
  if(ARG_SHARED)
    set(kind SHARED)
  elseif(ARG_MODULE)
    set(kind MODULE)
  endif()
  add_library(stayvex_${name} ${kind} ${sources})
  target_include_directories(stayvex_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(stayvex_${name} PUBLIC ${ARG_DEPENDS})
  stayvex_warnings(stayvex_${name})
  stayvex_record_layer(stayvex_${name} USES ${ARG_DEPENDS} HEADERS_OF ${ARG_HEADERS_OF})
endfunction()

# Writes the recorded layers to <file>, one "target=folder=allowed,targets"
# line each, for the include check.
function(stayvex_write_layers file)
  get_property(layers GLOBAL PROPERTY STAYVEX_LAYERS)
  string(REPLACE ";" "\n" text "${layers}")
  file(GENERATE OUTPUT ${file} CONTENT "${text}\n")
endfunction()
