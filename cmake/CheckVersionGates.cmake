# Keeps bare version numbers out of the readers:
#   cmake -DQV_ROOT=<tree> [-DQV_EXPECTED=<file>] -P CheckVersionGates.cmake
# It fails, naming file:line, where a name containing "version" (any case,
# a call such as GetVersion() too) is compared with an integer literal other
# than 0 and 1, on either side. A gate is a named constant of a versions
# header (GarmentFileVersions.h and its siblings), which says what the
# version brought. Comments are not read. With QV_EXPECTED it passes only
# when it finds exactly the places listed there, one "file:line" a line ("#"
# starts a comment): that is how a tree with planted comparisons shows the
# check finds each.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/LayerRules.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/CheckExpected.cmake)

if(NOT QV_ROOT OR NOT IS_DIRECTORY "${QV_ROOT}")
  message(FATAL_ERROR "QV_ROOT must name the source tree to check")
endif()

set(name "[A-Za-z_0-9]*[Vv][Ee][Rr][Ss][Ii][Oo][Nn][A-Za-z_0-9]*(\\(\\))?")
set(operator "(<|<=|>|>=|==|!=)")
# 2 and up; 0 and 1 stand for "none" and "the first" often enough to pass.
set(number "([2-9]|[1-9][0-9]+)")
# Binary operators stand between blanks (clang-format), which keeps template
# arguments such as std::array<uint32_t, 4> version out.
set(name_first "${name}[ \t]+${operator}[ \t]+${number}([^0-9.xX]|$)")
set(number_first "(^|[^A-Za-z_0-9.])${number}[ \t]+${operator}[ \t]+([A-Za-z_0-9]+(\\.|->|::))*${name}")

qv_collect_sources("${QV_ROOT}" files)
set(violations "")
foreach(file IN LISTS files)
  # Most files never name a version; read those that do line by line.
  file(STRINGS "${QV_ROOT}/${file}" candidates REGEX "[Vv][Ee][Rr][Ss][Ii][Oo][Nn]")
  if(NOT candidates)
    continue()
  endif()
  file(READ "${QV_ROOT}/${file}" text)
  # Characters that a CMake list would take apart, so that one element is
  # one line and the count gives the line number.
  string(REPLACE ";" ":" text "${text}")
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  string(REPLACE "\\" "/" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(number_of_line 0)
  set(in_block_comment FALSE)
  foreach(line IN LISTS lines)
    math(EXPR number_of_line "${number_of_line} + 1")
    set(code "${line}")
    if(in_block_comment)
      if(NOT code MATCHES "\\*/")
        continue()
      endif()
      string(REGEX REPLACE "^.*\\*/" "" code "${code}")
      set(in_block_comment FALSE)
    endif()
    string(REGEX REPLACE "/\\*.*\\*/" "" code "${code}")
    if(code MATCHES "/\\*")
      string(REGEX REPLACE "/\\*.*$" "" code "${code}")
      set(in_block_comment TRUE)
    endif()
    string(REGEX REPLACE "//.*$" "" code "${code}")
    if(NOT code MATCHES "[Vv][Ee][Rr][Ss][Ii][Oo][Nn]")
      continue()
    endif()
    if(code MATCHES "${name_first}" OR code MATCHES "${number_first}")
      string(STRIP "${line}" shown)
      list(APPEND violations "${file}:${number_of_line}")
      set(shown_${file}:${number_of_line} "${shown}")
    endif()
  endforeach()
endforeach()

if(DEFINED QV_EXPECTED)
  qv_compare_with_expected("${violations}" "${QV_EXPECTED}" "the version check" comparisons shown_)
  return()
endif()

foreach(place IN LISTS violations)
  message("${place}: ${shown_${place}}")
endforeach()
if(violations)
  list(LENGTH violations count)
  message(FATAL_ERROR "${count} version comparisons with a bare number; name the version in a versions header")
endif()
list(LENGTH files count)
message("${count} files compare versions only with named ones")
