cmake_minimum_required(VERSION 3.20)
# Include check: every #include "folder/File.h" in a layered folder must name its own folder
# or one below it, as the build's link lists say (LAYERS, written at configure time: one
# "folder: allowed folders..." line per layer). Box2D is seen only by platform/physics.
# A quoted include is looked for next to the including file before any include folder, so
# one that names a file by a path from there ("../menus/X.h", "sub/X.h") escapes the include
# path: those are rejected too. A file in a sub-folder that is no layer of its own belongs to
# the nearest layer above it.
#   cmake -DROOT=<source root> -DLAYERS=<layers.txt> -P CheckLayers.cmake
if(NOT ROOT OR NOT LAYERS)
  message(FATAL_ERROR "usage: cmake -DROOT=dir -DLAYERS=file -P CheckLayers.cmake")
endif()

file(STRINGS ${LAYERS} lines)
set(folders "")
foreach(line ${lines})
  string(REGEX MATCH "^([^:]+): (.*)$" _ "${line}")
  set(folder ${CMAKE_MATCH_1})
  string(REPLACE " " ";" allowed_${folder} "${CMAKE_MATCH_2}")
  list(APPEND folders ${folder})
endforeach()

set(problems "")
set(edges "")
foreach(folder ${folders})
  file(GLOB_RECURSE files ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(path ${files})
    file(RELATIVE_PATH name ${ROOT} ${path})
    get_filename_component(dir ${name} DIRECTORY)
    set(owner ${dir})
    while(NOT owner IN_LIST folders)
      get_filename_component(owner ${owner} DIRECTORY)
    endwhile()
    if(NOT owner STREQUAL folder)
      continue()  # a nested layer's file, checked with that layer
    endif()
    file(STRINGS ${path} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(include ${includes})
      if(include MATCHES "<box2d/" AND NOT folder STREQUAL "platform/physics")
        list(APPEND problems "${name} includes Box2D, which only platform/physics may see")
      endif()
      if(NOT include MATCHES "\"(.+)/[^/]+\"")
        continue()
      endif()
      set(target ${CMAKE_MATCH_1})
      string(REGEX MATCH "\"([^\"]+)\"" _ "${include}")
      set(header ${CMAKE_MATCH_1})
      if(header MATCHES "(^|/)\\.\\.?/" OR EXISTS ${ROOT}/${dir}/${header})
        list(APPEND problems "${name} includes ${header} by a relative path: name it from the root")
      elseif(NOT target IN_LIST allowed_${folder})
        string(JOIN ", " may ${allowed_${folder}})
        list(APPEND problems "${name} includes ${header}: ${folder} may include only ${may}")
      elseif(NOT target STREQUAL folder)
        list(APPEND edges "${folder} -> ${target}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  list(REMOVE_DUPLICATES problems)
  string(REPLACE ";" "\n  " text "${problems}")
  message(FATAL_ERROR "includes against the layers:\n  ${text}\n"
                      "Move the code down, or let the lower folder declare the interface it needs.")
endif()
list(REMOVE_DUPLICATES edges)
list(LENGTH edges count)
message(STATUS "layers hold: ${count} folder-to-folder include edges, all downward")
