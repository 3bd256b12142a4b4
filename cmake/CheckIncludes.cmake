# The include check: every `#include "a/b.h"` of a layer's files must name a
# header of that layer or of a layer it may use (directly or through the
# layers it links). A file under src/ that belongs to no layer fails too.
#
#   cmake -DLAYERS=<layers.txt> -DROOT=<source dir> -P CheckIncludes.cmake
#
# LAYERS holds one line per layer: "target=folder=allowed,targets".

cmake_minimum_required(VERSION 3.25)

if(NOT LAYERS OR NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DLAYERS=<file> -DROOT=<dir> -P CheckIncludes.cmake")
endif()

file(STRINGS ${LAYERS} lines)
set(targets "")
foreach(line ${lines})
  if(line MATCHES "^([^=]+)=([^=]+)=(.*)$")
    set(t ${CMAKE_MATCH_1})
    list(APPEND targets ${t})
    set(folder_${t} ${CMAKE_MATCH_2})
    string(REPLACE "," ";" deps_${t} "${CMAKE_MATCH_3}")
  endif()
endforeach()

# The layer a path (relative to src/ or to the root) belongs to: the layer
# with the longest folder that holds it.
function(layer_of path out)
  set(best "")
  set(best_len 0)
  foreach(t ${targets})
    string(LENGTH "${folder_${t}}" len)
    if(len GREATER best_len AND "${path}/" MATCHES "^${folder_${t}}/")
      set(best ${t})
      set(best_len ${len})
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# Every layer a target may use, through the layers it links.
function(closure_of target out)
  set(seen ${target})
  set(todo ${deps_${target}})
  while(todo)
    list(POP_FRONT todo t)
    if(NOT t IN_LIST seen)
      list(APPEND seen ${t})
      list(APPEND todo ${deps_${t}})
    endif()
  endwhile()
  set(${out} "${seen}" PARENT_SCOPE)
endfunction()

set(failures 0)
file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/src/*.h ${ROOT}/src/*.cpp ${ROOT}/tools/*.h ${ROOT}/tools/*.cpp)
foreach(file ${files})
  string(REGEX REPLACE "^src/" "" rel "${file}")
  get_filename_component(dir "${rel}" DIRECTORY)
  layer_of("${dir}" owner)
  if(NOT owner)
    if(file MATCHES "^src/")
      message("${file}: belongs to no layer (a folder of src/ needs a library of its own)")
      math(EXPR failures "${failures} + 1")
    endif()
    continue()
  endif()
  closure_of(${owner} allowed)
  file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  foreach(inc ${includes})
    string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" header "${inc}")
    get_filename_component(header_dir "${header}" DIRECTORY)
    if(NOT header_dir)
      continue() # a header beside the file
    endif()
    layer_of("${header_dir}" target)
    if(target AND NOT target IN_LIST allowed)
      message("${file}: includes \"${header}\" of ${target}, which ${owner} may not use")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "include check: ${failures} file(s) or include(s) outside their layer")
endif()
list(LENGTH files count)
message(STATUS "include check: ${count} files, every include within its layer")
