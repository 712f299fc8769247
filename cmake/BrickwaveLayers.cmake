# brickwave_folder(NAME DEPS ... [PRIVATE_DEPS ...] [PRIVATE_HEADERS ...] [EXCLUDE ...])
#
# Builds the current source folder as the static library NAME. Its public headers are linked
# into a folder of their own under the build tree, so that a target's include path holds its
# own headers and those of its dependencies and nothing else: an include that runs upward or
# sideways does not compile. PRIVATE_HEADERS stay visible to the folder's own sources only
# (and to NAME_internals, for the folder's white-box tests and benchmarks). Each header, public
# or private, also compiles alone in NAME_headers (brickwave_headers_alone).
function(brickwave_folder name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;PRIVATE_HEADERS;EXCLUDE" ${ARGN})
  foreach(dep ${ARG_DEPS})
    if(NOT dep MATCHES "::" AND NOT TARGET ${dep})
      message(FATAL_ERROR "${name} links ${dep}, which is not declared below it")
    endif()
  endforeach()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(public_root ${PROJECT_BINARY_DIR}/include/${name})
  set(private_root ${PROJECT_BINARY_DIR}/include/${name}_internals)
  file(REMOVE_RECURSE ${public_root} ${private_root})
  file(MAKE_DIRECTORY ${public_root}/${folder} ${private_root}/${folder})
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(included "")
  foreach(header ${headers})
    get_filename_component(file ${header} NAME)
    if(file IN_LIST ARG_PRIVATE_HEADERS)
      file(CREATE_LINK ${header} ${private_root}/${folder}/${file} SYMBOLIC)
    else()
      file(CREATE_LINK ${header} ${public_root}/${folder}/${file} SYMBOLIC)
    endif()
    list(APPEND included ${folder}/${file})
  endforeach()
  foreach(file ${ARG_PRIVATE_HEADERS})
    if(NOT ${folder}/${file} IN_LIST included)
      message(FATAL_ERROR "${name} keeps ${file} private, but ${folder} has no such header")
    endif()
  endforeach()

  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(file ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${public_root} PRIVATE ${private_root})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  if(ARG_PRIVATE_HEADERS)
    add_library(${name}_internals INTERFACE)
    target_include_directories(${name}_internals INTERFACE ${private_root})
    target_link_libraries(${name}_internals INTERFACE ${name} ${ARG_PRIVATE_DEPS})
  endif()
  brickwave_headers_alone(${name} ${included})

  set(allowed ${folder})
  foreach(dep ${ARG_DEPS})
    get_property(dep_allowed GLOBAL PROPERTY BRICKWAVE_ALLOWED_${dep})
    list(APPEND allowed ${dep_allowed})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set_property(GLOBAL PROPERTY BRICKWAVE_ALLOWED_${name} ${allowed})
  set_property(GLOBAL APPEND PROPERTY BRICKWAVE_FOLDERS ${name})
  set_property(GLOBAL PROPERTY BRICKWAVE_FOLDER_OF_${name} ${folder})
endfunction()

# brickwave_stage_headers(TARGET SCOPE FOLDER): the headers of FOLDER (relative to the
# project root), linked under their own path and added to TARGET's include path.
function(brickwave_stage_headers target scope folder)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/${folder})
  file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  set(included "")
  foreach(header ${headers})
    get_filename_component(file ${header} NAME)
    file(CREATE_LINK ${header} ${root}/${folder}/${file} SYMBOLIC)
    list(APPEND included ${folder}/${file})
  endforeach()
  target_include_directories(${target} ${scope} ${root})
  brickwave_headers_alone(${target} ${included})
endfunction()

# brickwave_headers_alone(TARGET HEADERS...): one translation unit per header (named from the
# project root) that includes that header and nothing else, compiled with TARGET's include
# path, definitions and options. A header that leans on what its includers happened to
# include first fails here. The target `headers_alone` builds them all; the default build
# does not.
function(brickwave_headers_alone target)
  set(units "")
  foreach(header ${ARGN})
    set(unit ${PROJECT_BINARY_DIR}/headers_alone/${target}/${header}.cpp)
    file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${header}\"\n" @ONLY)
    list(APPEND units ${unit})
  endforeach()
  if(NOT units)
    return()
  endif()
  add_library(${target}_headers OBJECT EXCLUDE_FROM_ALL ${units})
  foreach(property INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS)
    set_property(TARGET ${target}_headers PROPERTY ${property}
                 $<TARGET_PROPERTY:${target},${property}>)
  endforeach()
  if(NOT TARGET headers_alone)
    add_custom_target(headers_alone)
  endif()
  add_dependencies(headers_alone ${target}_headers)
endfunction()

# brickwave_group(NAME MEMBERS ...): one name for several layers (the whole engine layer).
function(brickwave_group name)
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE ${ARGN})
  set(allowed "")
  foreach(member ${ARGN})
    get_property(member_allowed GLOBAL PROPERTY BRICKWAVE_ALLOWED_${member})
    list(APPEND allowed ${member_allowed})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set_property(GLOBAL PROPERTY BRICKWAVE_ALLOWED_${name} ${allowed})
endfunction()

# Writes "folder: allowed folders" per layer, lowest first, for the include check.
function(brickwave_write_layers path)
  get_property(names GLOBAL PROPERTY BRICKWAVE_FOLDERS)
  set(text "")
  foreach(name ${names})
    get_property(folder GLOBAL PROPERTY BRICKWAVE_FOLDER_OF_${name})
    get_property(allowed GLOBAL PROPERTY BRICKWAVE_ALLOWED_${name})
    string(REPLACE ";" " " allowed "${allowed}")
    string(APPEND text "${folder}: ${allowed}\n")
  endforeach()
  # Rewritten only when the layers change, so the build's check does not rerun for nothing.
  file(CONFIGURE OUTPUT ${path} CONTENT "${text}" @ONLY)
endfunction()

# brickwave_check_layers(LAYERS_FILE): runs the include check (cmake/CheckLayers.cmake) as a
# build step that every layer's library waits for, again whenever a file in a layered folder
# changes. The include path alone cannot stop a quoted include that names a file next to the
# source ("../menus/X.h" is found from play/ before any include folder is searched); the
# check rejects those, so such an include fails the build, not only a test.
function(brickwave_check_layers layers)
  get_property(names GLOBAL PROPERTY BRICKWAVE_FOLDERS)
  set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/CheckLayers.cmake)
  set(files "")
  foreach(name ${names})
    get_property(folder GLOBAL PROPERTY BRICKWAVE_FOLDER_OF_${name})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h
         ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  list(REMOVE_DUPLICATES files)
  set(stamp ${PROJECT_BINARY_DIR}/layers.checked)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DLAYERS=${layers} -P ${script}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${files} ${layers} ${script}
    COMMENT "Checking includes against the layers"
    VERBATIM)
  add_custom_target(layer_check DEPENDS ${stamp})
  foreach(name ${names})
    add_dependencies(${name} layer_check)
  endforeach()
endfunction()
