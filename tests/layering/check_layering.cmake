# Fails when a source reaches across a layer boundary.
#   core (src/core, src/cli): Qt includes from QtCore only
#   app (src/app, src/sheet, src/songbook): nothing of the QML layer is included (its headers, its
#                  QML files, the Ui module's generated code) and the Ui
#                  plugin is not imported, so the app layer builds without
#                  the layer above it. Loading the root QML file by its
#                  qrc: URL at run time (FrameLoader) is not an include.
#   QML (src/qml): imports from an allow-list (QtQuick.Dialogs only in
#                  shared/PlatformFileDialogs.qml); no XMLHttpRequest, no
#                  FolderListModel, no direct file URLs

set(violations "")

file(GLOB_RECURSE core_sources ${SOURCE_DIR}/src/core/*.h ${SOURCE_DIR}/src/core/*.cpp
                                ${SOURCE_DIR}/src/cli/*.h ${SOURCE_DIR}/src/cli/*.cpp)
foreach(file IN LISTS core_sources)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*<Q")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "<(Qt[A-Za-z]+)/" module "${line}")
    if(module AND NOT CMAKE_MATCH_1 STREQUAL "QtCore")
      list(APPEND violations "${file}: ${line}")
    endif()
    string(REGEX MATCH "<(Q[A-Za-z]+)>" class "${line}")
    if(class)
      # Bare class includes: anything from Gui, Qml or Quick is out of bounds.
      if(CMAKE_MATCH_1 MATCHES "^(QGui|QQml|QQuick|QJS|QColor|QFont|QImage|QPixmap|QPainter|QWindow|QScreen|QKeyEvent|QIcon)")
        list(APPEND violations "${file}: ${line}")
      endif()
    endif()
  endforeach()
endforeach()

# The QML layer's headers by name: an app include path could reach them
# without naming the folder.
file(GLOB_RECURSE qml_layer_headers ${SOURCE_DIR}/src/qml/*.h)
set(qml_layer_header_names "")
foreach(header IN LISTS qml_layer_headers)
  get_filename_component(name ${header} NAME)
  list(APPEND qml_layer_header_names ${name})
endforeach()

file(GLOB_RECURSE app_sources ${SOURCE_DIR}/src/app/*.h ${SOURCE_DIR}/src/app/*.cpp
                               ${SOURCE_DIR}/src/sheet/*.h ${SOURCE_DIR}/src/sheet/*.cpp
                               ${SOURCE_DIR}/src/songbook/*.h ${SOURCE_DIR}/src/songbook/*.cpp)
foreach(file IN LISTS app_sources)
  get_filename_component(folder ${file} DIRECTORY)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "[<\"]([^>\"]+)[>\"]" _ "${line}")
    set(included "${CMAKE_MATCH_1}")
    get_filename_component(name "${included}" NAME)
    get_filename_component(resolved "${included}" ABSOLUTE BASE_DIR ${folder})
    string(FIND "${resolved}" "${SOURCE_DIR}/src/qml/" under_qml)
    list(FIND qml_layer_header_names "${name}" qml_header)
    if(under_qml EQUAL 0
       OR NOT qml_header EQUAL -1
       OR included MATCHES "\\.qml$|(^|/)qml/|tunevault_ui|Tunevault/Ui|Tunevault_Ui")
      list(APPEND violations "${file}: ${line}")
    endif()
  endforeach()
  file(STRINGS ${file} imports REGEX "Q_IMPORT_QML_PLUGIN[ \t]*\\([ \t]*Tunevault_Ui")
  foreach(line IN LISTS imports)
    list(APPEND violations "${file}: ${line}")
  endforeach()
endforeach()

set(allowed_imports
  "QtQuick" "QtQuick.Controls" "QtQuick.Controls.Material" "QtQuick.Controls.Material.impl"
  "QtQuick.Layouts" "QtQuick.Window" "QtQuick.Templates"
  "Tunevault.App" "Tunevault.Ui")
file(GLOB_RECURSE qml_files ${SOURCE_DIR}/src/qml/*.qml)
foreach(file IN LISTS qml_files)
  file(STRINGS ${file} lines REGEX "^import ")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "^import[ \t]+([A-Za-z.]+)" _ "${line}")
    list(FIND allowed_imports "${CMAKE_MATCH_1}" found)
    # The platform's file dialogs, in the one file that chooses between them
    # and the app's own chooser (FileDialogs.native decides which).
    if(CMAKE_MATCH_1 STREQUAL "QtQuick.Dialogs" AND file MATCHES "/src/qml/shared/PlatformFileDialogs\\.qml$")
      set(found 0)
    endif()
    if(found EQUAL -1)
      list(APPEND violations "${file}: ${line}")
    endif()
  endforeach()
  file(STRINGS ${file} bad REGEX "XMLHttpRequest|FolderListModel|file:/")
  foreach(line IN LISTS bad)
    list(APPEND violations "${file}: ${line}")
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "layer boundaries crossed:\n  ${text}")
endif()
message(STATUS "layering: ${CMAKE_CURRENT_LIST_FILE} found no crossing")
