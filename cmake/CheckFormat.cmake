# The format check: every tracked C++ file of the repository already looks the
# way the repository's .clang-format would write it. Names each file that
# drifted; `clang-format -i FILE` mends one.
#
#   cmake -DROOT=<source dir> -P CheckFormat.cmake
#
# Without clang-format on the machine it says so and the test counts as
# skipped (the test's SKIP_REGULAR_EXPRESSION).

cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<dir> -P CheckFormat.cmake")
endif()

find_program(CLANG_FORMAT NAMES clang-format)
if(NOT CLANG_FORMAT)
  message("format check skipped: clang-format not found")
  return()
endif()

# The tracked files; in a copy without git, those that a checkout would hold.
find_package(Git QUIET)
set(listed 1)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} ls-files -- "*.cpp" "*.h" WORKING_DIRECTORY ${ROOT}
                  OUTPUT_VARIABLE tracked RESULT_VARIABLE listed ERROR_QUIET)
endif()
if(listed EQUAL 0)
  string(REPLACE "\n" ";" files "${tracked}")
  list(FILTER files EXCLUDE REGEX "^$")
else()
  file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/src/*.cpp ${ROOT}/src/*.h ${ROOT}/tests/*.cpp
       ${ROOT}/tests/*.h ${ROOT}/tools/*.cpp ${ROOT}/tools/*.h ${ROOT}/benchmarks/*.cpp ${ROOT}/benchmarks/*.h)
endif()

# One process for all files: each drifted place is one line on standard error.
execute_process(COMMAND ${CLANG_FORMAT} --style=file --dry-run --Werror ${files} WORKING_DIRECTORY ${ROOT}
                RESULT_VARIABLE result ERROR_VARIABLE report OUTPUT_QUIET)
list(LENGTH files count)
if(result EQUAL 0)
  message(STATUS "format check: ${count} files, each as .clang-format writes it")
  return()
endif()
string(REGEX MATCHALL "[^\n]+:[0-9]+:[0-9]+: error:" places "${report}")
set(drifted "")
foreach(place ${places})
  string(REGEX REPLACE ":[0-9]+:[0-9]+: error:$" "" file "${place}")
  list(APPEND drifted ${file})
endforeach()
list(REMOVE_DUPLICATES drifted)
if(NOT drifted)
  message(FATAL_ERROR "format check: clang-format failed:\n${report}")
endif()
list(LENGTH drifted n)
string(REPLACE ";" "\n  " names "${drifted}")
message(FATAL_ERROR "format check: ${n} of ${count} files differ from .clang-format "
                    "(clang-format -i FILE):\n  ${names}")
