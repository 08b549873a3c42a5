# Which layer a source file belongs to, from its folder and its name. The
# build (cmake/Layers.cmake) and the layer check (cmake/CheckLayers.cmake)
# both read these rules, so a file's layer is decided in this one place.
#
# The layers from the bottom; each includes and links only those below it:
#   base     math, the value map, and Source/Common (files, zip, settings,
#            reports, text)
#   solver   the cloth solver and its geometry in Simulation/
#   model    the document: Source/Ingredient, Source/PatternEditor,
#            Source/Cloth and the other document folders; the interfaces in
#            Source/GuiBase through which it reaches the windows
#   render   OpenGL drawing
#   gui      widgets, windows, dialogs
#   program  the program entry
# Base, solver and model run without a display: no OpenGL, widgets or
# QAction.
set(QV_LAYERS base solver model render gui program)

# Folders, with their subfolders, relative to the source root.
set(QV_BASE_FOLDERS Source/Common)
set(QV_SOLVER_FOLDERS Simulation)
set(QV_MODEL_FOLDERS Source/Ingredient Source/PatternEditor Source/Cloth Source/GuiBase Source/Fbx Source/Avatar)
set(QV_RENDER_FOLDERS Source/Renderer Source/OpenSourceLibrary)

# Names are matched on the file name without its extension.
# The math types and operations, the geometry and the value map of
# Simulation/ serve every layer: they are base.
set(QV_BASE_NAMES_IN_SOLVER_FOLDERS "^KqVariant|Math|Geometry$|^Quaternion$")
# OpenGL drawing beside the document class it draws (SceneGraphGL.cpp,
# LineDraw.cpp, SceneGraphRender.cpp, SceneGraphGLResources.h) and the view
# bases of Source/GuiBase with the files they are split into
# (View3DBasePicking.cpp) are render files wherever they sit.
set(QV_RENDER_NAMES "(GL|GLResources|Draw|Render)$|^View.*Base($|[A-Z])")
# Widget helpers and dialogs are gui files wherever they sit.
set(QV_GUI_NAMES "Dialog|Widget")

# Headers a file of base, solver or model must not include: OpenGL, the
# offscreen surface, actions (in QtGui since Qt 6) and every QtWidgets
# header (CheckLayers.cmake adds the names found in the QtWidgets include
# folder), and the render folders.
set(QV_DISPLAY_HEADERS
    "^QOpenGL|^QOffscreenSurface$|^QAction|^QtOpenGL|^QtOpenGLWidgets/|^QtWidgets($|/)|^QWidget|^QApplication$"
    "^Source/Renderer/|^Source/OpenSourceLibrary/")

function(_qv_under_any path folders out)
  set(found FALSE)
  foreach(folder IN LISTS folders)
    string(FIND "${path}" "${folder}/" position)
    if(position EQUAL 0)
      set(found TRUE)
      break()
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# qv_layer_of(<path relative to the source root> <out>): the layer's name, or
# "" for a file that belongs to no layer.
function(qv_layer_of path out)
  get_filename_component(name "${path}" NAME_WE)
  get_filename_component(folder "${path}" DIRECTORY)
  set(layer "")
  _qv_under_any("${path}" "${QV_RENDER_FOLDERS}" in_render)
  _qv_under_any("${path}" "${QV_BASE_FOLDERS}" in_base)
  _qv_under_any("${path}" "${QV_SOLVER_FOLDERS}" in_solver)
  _qv_under_any("${path}" "${QV_MODEL_FOLDERS}" in_model)
  if(folder STREQUAL "")
    # The top folder holds the program entry and the application's start-up
    # and main window.
    if(name STREQUAL "main")
      set(layer program)
    else()
      set(layer gui)
    endif()
  elseif(in_render)
    set(layer render)
  elseif(in_base OR in_solver OR in_model)
    if(name MATCHES "${QV_GUI_NAMES}")
      set(layer gui)
    elseif(name MATCHES "${QV_RENDER_NAMES}")
      set(layer render)
    elseif(in_base)
      set(layer base)
    elseif(in_solver AND name MATCHES "${QV_BASE_NAMES_IN_SOLVER_FOLDERS}")
      set(layer base)
    elseif(in_solver)
      set(layer solver)
    else()
      set(layer model)
    endif()
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

# qv_collect_sources(<root> <out>): the sources and headers of the tree that
# layers are made of, relative to root: the top folder and Source/ and
# Simulation/ with their subfolders.
function(qv_collect_sources root out)
  # A build configures again when files come or go.
  set(watch "")
  if(NOT CMAKE_SCRIPT_MODE_FILE)
    set(watch CONFIGURE_DEPENDS)
  endif()
  file(GLOB top ${watch} RELATIVE "${root}" "${root}/*.cpp" "${root}/*.h")
  file(GLOB_RECURSE below ${watch} RELATIVE "${root}"
       "${root}/Source/*.cpp" "${root}/Source/*.h"
       "${root}/Simulation/*.cpp" "${root}/Simulation/*.h")
  set(all ${top} ${below})
  list(SORT all)
  set(${out} ${all} PARENT_SCOPE)
endfunction()
