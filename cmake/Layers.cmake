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
)
set(QV_NON_CORE_SOURCES "")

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
