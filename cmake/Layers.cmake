# The layers of the program, each a target of its own, without cycles:
#   quilvanix_core   document model, solver, files (Qt Core and Gui, no widgets)
#   quilvanix_render OpenGL drawing            (arrives with the render model)
#   quilvanix_gui    widgets, windows, dialogs (arrives with the main window)
#   quilvanix        the executable
#
# A folder may hold files of several layers. Core sources are collected from
# the core folders; files that belong to a higher layer are named in
# QV_NON_CORE_SOURCES (relative to the source root) and listed by that layer.

set(QV_CORE_FOLDERS
  Simulation
  Source/Common
  Source/Ingredient
  Source/PatternEditor
  Source/Cloth
  Source/Cloth/Trim
)
set(QV_NON_CORE_SOURCES "")

# quilvanix_render: its own folders, and the render files that sit in core
# folders (named here one by one).
set(QV_RENDER_FOLDERS
  Source/Renderer
  Source/OpenSourceLibrary
)
set(QV_RENDER_FILES_IN_OTHER_FOLDERS
  Source/GuiBase/ViewBase.cpp Source/GuiBase/ViewBase.h
  Source/Ingredient/CameraGL.cpp
  Source/Ingredient/CubeMapTexture.cpp Source/Ingredient/CubeMapTexture.h
  Source/Ingredient/Framebuffer.cpp Source/Ingredient/Framebuffer.h
  Source/Ingredient/LightGL.cpp
  Source/Ingredient/LibraryGraphicCard.cpp
  Source/Ingredient/SceneGraphDefaults.cpp
  Source/Ingredient/SceneGraphGL.cpp
  Source/Ingredient/SceneGraphGLResources.cpp Source/Ingredient/SceneGraphGLResources.h
  Source/Ingredient/SceneGraphRender.cpp
  Source/PatternEditor/BoundingRectangleDraw.cpp
  Source/PatternEditor/LineDraw.cpp
  Source/PatternEditor/LineListDraw.cpp
  Source/PatternEditor/ParametricLineDraw.cpp
  Source/PatternEditor/PatternListDraw.cpp
  Source/PatternEditor/Shape2DDraw.cpp
)
list(APPEND QV_NON_CORE_SOURCES ${QV_RENDER_FILES_IN_OTHER_FOLDERS})

# quilvanix_gui: widget files that sit in core folders (named one by one).
set(QV_GUI_FILES_IN_OTHER_FOLDERS
  Source/Common/FileDialogUtility.cpp Source/Common/FileDialogUtility.h
  InitializeApplication.cpp InitializeApplication.h
  Quilvanix.cpp Quilvanix.h
)
list(APPEND QV_NON_CORE_SOURCES ${QV_GUI_FILES_IN_OTHER_FOLDERS})

set(QV_CORE_SOURCES "")
foreach(folder IN LISTS QV_CORE_FOLDERS)
  file(GLOB folder_sources CONFIGURE_DEPENDS
       RELATIVE ${PROJECT_SOURCE_DIR}
       ${PROJECT_SOURCE_DIR}/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  list(APPEND QV_CORE_SOURCES ${folder_sources})
endforeach()
if(QV_NON_CORE_SOURCES)
  list(REMOVE_ITEM QV_CORE_SOURCES ${QV_NON_CORE_SOURCES})
endif()

add_library(quilvanix_core STATIC ${QV_CORE_SOURCES})
target_include_directories(quilvanix_core PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(quilvanix_core PUBLIC Qt6::Core Qt6::Gui ZLIB::ZLIB)
find_package(PkgConfig REQUIRED)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
target_link_libraries(quilvanix_core PUBLIC PkgConfig::MINIZIP)
# The solver, meshing and skinning loops run in parallel; every region states its thread count.
find_package(OpenMP REQUIRED COMPONENTS CXX)
target_link_libraries(quilvanix_core PUBLIC OpenMP::OpenMP_CXX)
target_compile_definitions(quilvanix_core PUBLIC QT_NO_KEYWORDS)
# Pattern meshing: constrained Delaunay triangulation and refinement, behind
# one adapter class whose header shows no CGAL type, so the CGAL flags stay
# private. CGAL is header-only; its exact predicates use GMP/MPFR.
find_package(CGAL REQUIRED)
target_link_libraries(quilvanix_core PRIVATE CGAL::CGAL)

set(QV_RENDER_SOURCES ${QV_RENDER_FILES_IN_OTHER_FOLDERS})
foreach(folder IN LISTS QV_RENDER_FOLDERS)
  file(GLOB folder_sources CONFIGURE_DEPENDS
       RELATIVE ${PROJECT_SOURCE_DIR}
       ${PROJECT_SOURCE_DIR}/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  list(APPEND QV_RENDER_SOURCES ${folder_sources})
endforeach()

# Compatibility-profile OpenGL through Qt's function classes; shaders are
# compiled into the library as resources under ":/Shader/".
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
add_library(quilvanix_render STATIC ${QV_RENDER_SOURCES})
target_link_libraries(quilvanix_render PUBLIC quilvanix_core Qt6::OpenGL OpenGL::GL)
file(GLOB QV_SHADER_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/Shader/*)
qt_add_resources(quilvanix_render quilvanix_shaders
  PREFIX /
  BASE ${PROJECT_SOURCE_DIR}/data
  FILES ${QV_SHADER_FILES})

# Widgets, windows and dialogs.
add_library(quilvanix_gui STATIC ${QV_GUI_FILES_IN_OTHER_FOLDERS})
target_link_libraries(quilvanix_gui PUBLIC quilvanix_render Qt6::Widgets)

# The executable: the program entry only.
add_executable(quilvanix main.cpp)
target_link_libraries(quilvanix PRIVATE quilvanix_gui)
