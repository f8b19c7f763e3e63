# One library target per layer. Sources are collected from the layer's folders,
# so adding a file never needs an edit here.

# qvx_collect_sources(<out-var> <folder>... [EXCLUDE_WIDGETS] [ONLY_WIDGETS] [EXCLUDE <file>...])
function(qvx_collect_sources out)
  cmake_parse_arguments(ARG "EXCLUDE_WIDGETS;ONLY_WIDGETS" "" "FOLDERS;EXCLUDE" ${ARGN})
  set(result "")
  foreach(folder IN LISTS ARG_FOLDERS)
    set(base "${CMAKE_SOURCE_DIR}/${folder}")
    if(ARG_ONLY_WIDGETS)
      set(base "${base}/widgets")
    endif()
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      "${base}/*.cpp" "${base}/*.h" "${base}/*.qrc")
    foreach(f IN LISTS found)
      if(ARG_EXCLUDE_WIDGETS AND f MATCHES "^${CMAKE_SOURCE_DIR}/${folder}/(.*/)?widgets/")
        continue()
      endif()
      list(FIND ARG_EXCLUDE "${f}" excluded)
      if(excluded EQUAL -1)
        list(APPEND result "${f}")
      endif()
    endforeach()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# qvx_add_layer(<target> SOURCES <files> LINKS <targets>)
# A layer without sources yet still builds: it gets an empty translation unit.
function(qvx_add_layer target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  set(sources ${ARG_SOURCES})
  list(FILTER sources INCLUDE REGEX "\\.(cpp|qrc)$")
  if(NOT sources)
    set(stub "${CMAKE_BINARY_DIR}/stubs/${target}_empty.cpp")
    file(WRITE "${stub}" "// This layer has no sources yet.\n")
    list(APPEND ARG_SOURCES "${stub}")
  endif()
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  target_link_libraries(${target} PUBLIC ${ARG_LINKS})
endfunction()

# The folders under src/ that are layers, lowest first.
set(QVX_LAYER_FOLDERS platform shared foundation definitions model pagedata project ui
  dialogs web editor panes autolayout organizer frame app)

# The resource files of the layer in src/<folder>: resources/<Folder>*.qrc (for
# example ModelResources.qrc) and any .qrc in resources/<folder>/. Resource files
# that name no layer go to qvx_ui, where the common artwork (icons, cursors,
# theme) lives.
function(qvx_layer_resources out folder)
  string(SUBSTRING "${folder}" 0 1 first)
  string(SUBSTRING "${folder}" 1 -1 rest)
  string(TOUPPER "${first}" first)
  file(GLOB found CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/resources/${first}${rest}*.qrc"
    "${CMAKE_SOURCE_DIR}/resources/${folder}/*.qrc")
  if(folder STREQUAL "ui")
    file(GLOB all CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/resources/*.qrc")
    foreach(f IN LISTS all)
      get_filename_component(name "${f}" NAME)
      set(placed OFF)
      foreach(layer IN LISTS QVX_LAYER_FOLDERS)
        string(SUBSTRING "${layer}" 0 1 lf)
        string(SUBSTRING "${layer}" 1 -1 lr)
        string(TOUPPER "${lf}" lf)
        if(name MATCHES "^${lf}${lr}")
          set(placed ON)
        endif()
      endforeach()
      if(NOT placed)
        list(APPEND found "${f}")
      endif()
    endforeach()
  endif()
  list(REMOVE_DUPLICATES found)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# qvx_add_folder_layer(<target> FOLDER src/<folder> [EXCLUDE_WIDGETS]
#                      [EXCLUDE <file>...] [SOURCES <more files>] LINKS <targets>)
# The layer of one folder: every source below it (new files are picked up at
# the next configure) and its resource files.
function(qvx_add_folder_layer target)
  cmake_parse_arguments(ARG "EXCLUDE_WIDGETS" "FOLDER" "EXCLUDE;SOURCES;LINKS" ${ARGN})
  set(flags "")
  if(ARG_EXCLUDE_WIDGETS)
    set(flags EXCLUDE_WIDGETS)
  endif()
  qvx_collect_sources(sources FOLDERS ${ARG_FOLDER} ${flags} EXCLUDE ${ARG_EXCLUDE})
  get_filename_component(folder "${ARG_FOLDER}" NAME)
  qvx_layer_resources(resources "${folder}")
  qvx_add_layer(${target} SOURCES ${sources} ${ARG_SOURCES} ${resources} LINKS ${ARG_LINKS})
endfunction()
