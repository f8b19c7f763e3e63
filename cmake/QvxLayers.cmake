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
  # The layers from qvx_ui up build windows; the ones below do not see Qt Widgets.
  string(REGEX REPLACE "^qvx_" "" folder "${target}")
  list(FIND QVX_LAYER_FOLDERS "${folder}" rank)
  list(FIND QVX_LAYER_FOLDERS ui ui_rank)
  if(rank GREATER_EQUAL ui_rank)
    qvx_use_pch(${target} widgets)
  else()
    qvx_use_pch(${target} core)
  endif()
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

# Precompiled headers. Parsing Qt, the standard library and the test framework
# is most of the compile time of a source, so each kind of target reads them
# from one precompiled header. A header is only used with the flags and
# definitions it was made with, so each kind has its own small owner target
# whose flags are those of the targets that reuse it; a .gch is large, and one
# per kind keeps a tree's disk within bounds.
option(QVX_PCH "Precompile the Qt, standard library and test framework headers" ON)
set(QVX_PCH_core
  <QString> <QStringList> <QByteArray> <QList> <QHash> <QDir> <QFile> <QFileInfo> <QImage> <QPainter>
  <algorithm> <functional> <memory> <vector> <cmath> <atomic> <mutex>)
set(QVX_PCH_widgets ${QVX_PCH_core}
  <QWidget> <QApplication> <QPushButton> <QLabel> <QComboBox> <QLineEdit> <QMouseEvent> <QKeyEvent>)
set(QVX_PCH_tests ${QVX_PCH_core} <QTemporaryDir> <gtest/gtest.h>)
set(QVX_PCH_widget_tests ${QVX_PCH_widgets} <QTemporaryDir> <gtest/gtest.h>)

# qvx_pch_owner(<kind> LINKS <targets> [DEFINITIONS <definitions>])
# The target that makes the precompiled header of <kind>: the usage
# requirements of LINKS and the DEFINITIONS must be those of its users.
function(qvx_pch_owner kind)
  cmake_parse_arguments(ARG "" "" "LINKS;DEFINITIONS" ${ARGN})
  if(NOT QVX_PCH)
    return()
  endif()
  set(stub "${CMAKE_BINARY_DIR}/stubs/qvx_pch_${kind}.cpp")
  file(WRITE "${stub}" "// Makes the precompiled header that the ${kind} targets reuse.\n")
  add_library(qvx_pch_${kind} OBJECT "${stub}")
  set_target_properties(qvx_pch_${kind} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
  target_link_libraries(qvx_pch_${kind} PRIVATE ${ARG_LINKS})
  if(ARG_DEFINITIONS)
    target_compile_definitions(qvx_pch_${kind} PRIVATE ${ARG_DEFINITIONS})
  endif()
  target_precompile_headers(qvx_pch_${kind} PRIVATE ${QVX_PCH_${kind}})
endfunction()

# qvx_use_pch(<target> <kind>)
# A precompiled header that does not fit its user is skipped with a warning
# and every header read again; that fails the build instead, so the cost
# shows at once.
function(qvx_use_pch target kind)
  if(QVX_PCH AND TARGET qvx_pch_${kind})
    target_precompile_headers(${target} REUSE_FROM qvx_pch_${kind})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Werror=invalid-pch)
    endif()
  endif()
endfunction()
