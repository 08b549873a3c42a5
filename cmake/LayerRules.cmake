# Which layer a source file belongs to, from its folder alone. The build
# (cmake/Layers.cmake) and the layer check (cmake/CheckLayers.cmake) both read
# these rules, so a file's layer is decided in this one place.
#
# The layers from the bottom; each includes and links only those below it:
#   base     math, geometry and the value map (Simulation/Base), and
#            Source/Common (files, zip, settings, reports, text)
#   solver   the cloth solver in Simulation/
#   model    the document: Source/Ingredient, Source/PatternEditor,
#            Source/Cloth and the other document folders; the interfaces in
#            Source/GuiBase through which it reaches the windows; Services
#            (network clients, the update check, the command socket), which
#            run without a display; SceneExchange (the scene archives' import
#            and export and the mesh index maps); Source/Common/MeshExchange
#            (the OBJ, MTL and COLLADA readers, which build materials, shapes
#            and avatars)
#   render   OpenGL drawing: Source/Renderer, Source/OpenSourceLibrary, and
#            the GL subfolder of a document folder, which draws that folder's
#            classes (Source/PatternEditor/GL, Source/GuiBase/GL ...)
#   gui      widgets, windows, dialogs: the gui folders at the top, the tools
#            of Source/Ingredient/Action, and the top folder itself
#   program  the program entry, main.cpp
# Base, solver and model run without a display: no OpenGL, widgets or
# QAction.
set(QV_LAYERS base solver model render gui program)

# Folders, with their subfolders, relative to the source root (src/). A file takes
# the layer of the deepest listed folder that holds it.
set(QV_BASE_FOLDERS Source/Common Simulation/Base)
set(QV_SOLVER_FOLDERS Simulation)
set(QV_MODEL_FOLDERS
    Source/Ingredient Source/PatternEditor Source/Cloth Source/GuiBase Source/Fbx Source/Avatar
    Source/DXF Source/ExportMetaData Source/Manager Source/Temp_Quad Services SceneExchange
    Source/Common/MeshExchange)
set(QV_RENDER_FOLDERS Source/Renderer Source/OpenSourceLibrary)
# Source/Common/ResizingWidget scales widgets, so it is gui inside the base
# folder of the common helpers.
set(QV_GUI_FOLDERS
    AssetBrowser Dialog FileDialog KqGraphicsItem KqWidget PropertyGrid VideoEditor
    Source/Ingredient/Action Source/Common/ResizingWidget)
# The subfolder of a document folder that holds its OpenGL drawing.
set(QV_RENDER_SUBFOLDER GL)
# The one file of the top folder that is not gui.
set(QV_PROGRAM_FILES main.cpp)

# Folders whose files get the document from the context they are built with
# (PropertyPageContext, DialogContext), so that a page or dialog made over a
# document edits that one: the layer check refuses a call of the program's
# document singleton in them, subfolders included.
set(QV_CONTEXT_FOLDERS Dialog PropertyGrid)
set(QV_CONTEXT_REFUSED_CALL "Library::GetInstance[ \t]*\\(")

# Headers a file of base, solver or model must not include: OpenGL, the
# offscreen surface, actions (in QtGui since Qt 6) and every QtWidgets
# header (CheckLayers.cmake adds the names found in the QtWidgets include
# folder), and the render folders.
set(QV_DISPLAY_HEADERS
    "^QOpenGL|^QOffscreenSurface$|^QAction|^QtOpenGL|^QtOpenGLWidgets/|^QtWidgets($|/)|^QWidget|^QApplication$"
    "^Source/Renderer/|^Source/OpenSourceLibrary/")

# qv_layer_of(<path relative to the source root> <out>): the layer's name, or
# "" for a file that belongs to no layer.
function(qv_layer_of path out)
  get_filename_component(folder "${path}" DIRECTORY)
  set(layer "")
  if(folder STREQUAL "")
    # The top folder holds the program entry and the application's start-up
    # and main window.
    if(path IN_LIST QV_PROGRAM_FILES)
      set(layer program)
    else()
      set(layer gui)
    endif()
  else()
    set(depth -1)
    foreach(candidate IN LISTS QV_LAYERS)
      string(TOUPPER "${candidate}" upper)
      foreach(listed IN LISTS QV_${upper}_FOLDERS)
        string(FIND "${path}" "${listed}/" position)
        string(LENGTH "${listed}" length)
        if(position EQUAL 0 AND length GREATER depth)
          set(layer ${candidate})
          set(depth ${length})
        endif()
      endforeach()
    endforeach()
    if(layer STREQUAL "model" AND "/${folder}/" MATCHES "/${QV_RENDER_SUBFOLDER}/")
      set(layer render)
    endif()
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

# qv_collect_sources(<root> <out>): the sources and headers of the tree that
# layers are made of, relative to root: the top folder, Source/,
# Simulation/, Services/ and SceneExchange/ with their subfolders, and the gui
# folders at the top.
function(qv_collect_sources root out)
  # A build configures again when files come or go.
  set(watch "")
  if(NOT CMAKE_SCRIPT_MODE_FILE)
    set(watch CONFIGURE_DEPENDS)
  endif()
  file(GLOB top ${watch} RELATIVE "${root}" "${root}/*.cpp" "${root}/*.h")
  set(patterns "")
  foreach(folder Source Simulation Services SceneExchange ${QV_GUI_FOLDERS})
    list(APPEND patterns "${root}/${folder}/*.cpp" "${root}/${folder}/*.h")
  endforeach()
  file(GLOB_RECURSE below ${watch} RELATIVE "${root}" ${patterns})
  set(all ${top} ${below})
  list(REMOVE_DUPLICATES all)
  list(SORT all)
  set(${out} ${all} PARENT_SCOPE)
endfunction()
