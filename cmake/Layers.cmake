# The layers of the program, each a static library of its own that links
# only the layers below it, then the executable:
#   quilvanix_base -> quilvanix_solver -> quilvanix_model -> quilvanix_render
#   -> quilvanix_gui -> quilvanix
# A file's layer follows from its folder (cmake/LayerRules.cmake). The
# application's code lies under src/, which is also the include root.
set(QV_SOURCE_ROOT ${PROJECT_SOURCE_DIR}/src)
include(${CMAKE_CURRENT_LIST_DIR}/LayerRules.cmake)

qv_collect_sources(${QV_SOURCE_ROOT} qv_all_sources)
foreach(layer IN LISTS QV_LAYERS)
  set(QV_${layer}_SOURCES "")
endforeach()
foreach(source IN LISTS qv_all_sources)
  qv_layer_of(${source} layer)
  # A file of no layer builds nowhere; the layer test names it.
  if(layer)
    list(APPEND QV_${layer}_SOURCES ${QV_SOURCE_ROOT}/${source})
  endif()
endforeach()
# The tests link the render library for the test of a render file.
set(QV_RENDER_SOURCES ${QV_render_SOURCES})

# The sanitizer build links the layers as shared libraries: each of its test
# programs linked statically against the instrumented layers would take a
# few hundred megabytes, more than a build folder can hold for them all.
if(QV_SANITIZE)
  set(QV_LAYER_KIND SHARED)
else()
  set(QV_LAYER_KIND STATIC)
endif()

# qv_precompile_headers(<target> <header>...): system headers in angle
# brackets, the project's own relative to src/.
function(qv_precompile_headers target)
  if(NOT QV_PCH)
    return()
  endif()
  set(headers "")
  foreach(header IN LISTS ARGN)
    if(header MATCHES "^<")
      list(APPEND headers "${header}")
    else()
      list(APPEND headers "${QV_SOURCE_ROOT}/${header}")
    endif()
  endforeach()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

add_library(quilvanix_base ${QV_LAYER_KIND} ${QV_base_SOURCES})
target_include_directories(quilvanix_base PUBLIC ${QV_SOURCE_ROOT})
target_compile_definitions(quilvanix_base PUBLIC QT_NO_KEYWORDS)
find_package(PkgConfig REQUIRED)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
target_link_libraries(quilvanix_base PUBLIC Qt6::Core Qt6::Gui Qt6::Network ZLIB::ZLIB PkgConfig::MINIZIP)
# Small XML property files (the light property file) through tinyxml2; only
# XmlPropertyFile.cpp includes its header.
pkg_check_modules(TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)
target_link_libraries(quilvanix_base PRIVATE PkgConfig::TINYXML2)
# Video files of the 3D window's captures are written through FFmpeg behind
# one encoder class; only its source includes the FFmpeg headers.
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libavutil)
target_link_libraries(quilvanix_base PRIVATE PkgConfig::FFMPEG)

# The solver, meshing and skinning loops run in parallel; every region states
# its thread count.
find_package(OpenMP REQUIRED COMPONENTS CXX)
add_library(quilvanix_solver ${QV_LAYER_KIND} ${QV_solver_SOURCES})
target_link_libraries(quilvanix_solver PUBLIC quilvanix_base OpenMP::OpenMP_CXX)

add_library(quilvanix_model ${QV_LAYER_KIND} ${QV_model_SOURCES})
target_link_libraries(quilvanix_model PUBLIC quilvanix_solver quilvanix_base)
# Pattern meshing: constrained Delaunay triangulation and refinement, behind
# one adapter class whose header shows no CGAL type, so the CGAL flags stay
# private. CGAL is header-only; its exact predicates use GMP/MPFR.
find_package(CGAL REQUIRED)
target_link_libraries(quilvanix_model PRIVATE CGAL::CGAL)
# Raster pictures of textures are decoded and written through FreeImage (no
# pkg-config file on Debian); only the image code includes its header.
find_path(FREEIMAGE_INCLUDE_DIR FreeImage.h REQUIRED)
find_library(FREEIMAGE_LIBRARY NAMES freeimage REQUIRED)
target_include_directories(quilvanix_model PRIVATE ${FREEIMAGE_INCLUDE_DIR})
target_link_libraries(quilvanix_model PRIVATE ${FREEIMAGE_LIBRARY})
# COLLADA documents are read through the COLLADA DOM (1.4 schema); only the
# COLLADA reader's sources include its headers.
pkg_check_modules(COLLADADOM REQUIRED IMPORTED_TARGET collada-dom-141)
target_link_libraries(quilvanix_model PRIVATE PkgConfig::COLLADADOM)
# The online services' password is kept in the desktop keyring; only the
# services' account file includes its header.
find_package(Qt6Keychain REQUIRED)
target_link_libraries(quilvanix_model PRIVATE Qt6Keychain::Qt6Keychain)

# Most of a large target's compile time goes into parsing the same standard
# and Qt headers: each of those targets precompiles them once, with the base
# headers that seldom change. The document's headers stay out, so that an
# edit of one rebuilds only the files that include it.
set(QV_MODEL_PCH_HEADERS
    <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <set> <string> <vector>
    <QString> <QStringList> <QFileInfo> <QDebug> <QCoreApplication> <QImage>
    Simulation/Base/VectorMath.h Simulation/Base/MatrixMath.h Simulation/Base/KqVariantMap.h
    Source/Common/KqAssert.h)
set(QV_RENDER_PCH_HEADERS ${QV_MODEL_PCH_HEADERS} <QOpenGLFunctions_2_1>)
set(QV_GUI_PCH_HEADERS
    ${QV_RENDER_PCH_HEADERS} <QAction> <QMenu> <QSettings> <QLabel> <QMouseEvent> <QTimer> <QIcon>
    <QToolButton> <QWidget> <QMainWindow> <QGraphicsScene> <QOpenGLWidget>)
qv_precompile_headers(quilvanix_model ${QV_MODEL_PCH_HEADERS})

# Compatibility-profile OpenGL through Qt's function classes; shaders are
# compiled into the library as resources under ":/Shader/".
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
add_library(quilvanix_render ${QV_LAYER_KIND} ${QV_render_SOURCES})
target_link_libraries(quilvanix_render PUBLIC quilvanix_model Qt6::OpenGL OpenGL::GL)
qv_precompile_headers(quilvanix_render ${QV_RENDER_PCH_HEADERS})
file(GLOB QV_SHADER_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/Shader/*)
qt_add_resources(quilvanix_render quilvanix_shaders
  PREFIX /
  BASE ${PROJECT_SOURCE_DIR}/data
  FILES ${QV_SHADER_FILES})

# Widgets, windows and dialogs.
add_library(quilvanix_gui ${QV_LAYER_KIND} ${QV_gui_SOURCES})
target_link_libraries(quilvanix_gui PUBLIC quilvanix_render Qt6::Widgets)
# The property editors bind getters and setters that an element inherits from
# a base class other than its first (the pattern's mesh and dynamics
# properties) as member pointers of the element's class. g++'s dynamic-type
# check tests the base subobject such a call reaches against the element's
# class and reports a call that is right, so that one check is off for this
# layer under the sanitizers; the address and other undefined behaviour checks
# stay on.
if(QV_SANITIZE)
  target_compile_options(quilvanix_gui PRIVATE -fno-sanitize=vptr)
endif()
# The designer forms: the main window's gives Ui::QuilvanixClass, each of
# the kit's and the property grid's the Ui class of the control beside it.
# Headers that derive from a form include the generated one, so moc reads it
# too; the forms are made by a step of their own that ends before moc starts,
# since moc reading a form that uic is still writing gets the namespaces
# wrong.
file(GLOB_RECURSE QV_FORMS CONFIGURE_DEPENDS ${QV_SOURCE_ROOT}/*.ui)
qt_wrap_ui(QV_FORM_HEADERS ${QV_FORMS})
add_custom_target(quilvanix_forms DEPENDS ${QV_FORM_HEADERS})
set_property(TARGET quilvanix_gui APPEND PROPERTY AUTOGEN_TARGET_DEPENDS quilvanix_forms)
add_dependencies(quilvanix_gui quilvanix_forms)
target_include_directories(quilvanix_gui PUBLIC ${PROJECT_BINARY_DIR})
# The document windows are OpenGL widgets.
find_package(Qt6 6.4 REQUIRED COMPONENTS OpenGLWidgets)
target_link_libraries(quilvanix_gui PUBLIC Qt6::OpenGLWidgets)
# SVG images of labels and buttons are drawn at the scaled size.
find_package(Qt6 6.4 REQUIRED COMPONENTS Svg)
target_link_libraries(quilvanix_gui PRIVATE Qt6::Svg)
qv_precompile_headers(quilvanix_gui ${QV_GUI_PCH_HEADERS})
# The images of the widget style sheets, under ":/Quilvanix/Resources/"
# (drawn by scripts/make_ui_images.py) and the cursors of the document
# windows (drawn by scripts/make_cursor_images.py).
file(GLOB_RECURSE QV_UI_IMAGE_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/Resources/*)
qt_add_resources(quilvanix_gui quilvanix_ui_images
  PREFIX /Quilvanix
  BASE ${PROJECT_SOURCE_DIR}/data
  FILES ${QV_UI_IMAGE_FILES})

# The executable: the program entry only.
add_executable(quilvanix ${QV_program_SOURCES})
target_link_libraries(quilvanix PRIVATE quilvanix_gui)

# The link enforces the layers: each library is linked whole into a program
# of its own beside only the layers below it, so that a file that calls a
# function of a higher layer fails the build. A test-only program would not
# show it, as the linker takes from a static library only the objects a
# program needs.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/LayerLinkMain.cpp CONTENT "int main() { return 0; }\n")
# The plain build makes these checks; shared layers would not show it.
set(QV_LINK_CHECKED_LAYERS base solver model render gui)
if(QV_SANITIZE)
  set(QV_LINK_CHECKED_LAYERS "")
endif()
foreach(layer IN LISTS QV_LINK_CHECKED_LAYERS)
  set(check quilvanix_layer_link_${layer})
  add_executable(${check} ${PROJECT_BINARY_DIR}/LayerLinkMain.cpp)
  set_target_properties(${check} PROPERTIES AUTOMOC OFF)
  target_link_libraries(${check} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,quilvanix_${layer}>")
endforeach()
