# The installation (cmake --install): the program, its read-only data under
# share/quilvanix, and what a Linux desktop needs to list and start it: the
# desktop entry, the icon in the hicolor theme, the AppStream metainfo and the
# MIME types of the program's own file kinds, each with its icon.
include(GNUInstallDirs)

set(QV_APP_ID com.quilvanix.Quilvanix)
set(QV_DESKTOP_SOURCE ${PROJECT_SOURCE_DIR}/desktop)
set(QV_DESKTOP_BINARY ${PROJECT_BINARY_DIR}/desktop)

# The build tree runs without installing: the data folder is linked where the
# program looks for it beside itself. Not as share/quilvanix: the test
# programs in tests/ would take that for an installation.
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/data ${PROJECT_BINARY_DIR}/quilvanix-data SYMBOLIC)

install(TARGETS quilvanix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The sanitizer build links the layers as shared libraries: they go beside
# the program's own folder of the prefix, where it finds them.
if(QV_LAYER_KIND STREQUAL "SHARED")
  set(qv_layer_targets "")
  foreach(layer base solver model render gui)
    list(APPEND qv_layer_targets quilvanix_${layer})
  endforeach()
  install(TARGETS ${qv_layer_targets} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/quilvanix)
  set_target_properties(quilvanix PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}/quilvanix")
  set_target_properties(${qv_layer_targets} PROPERTIES INSTALL_RPATH "$ORIGIN")
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quilvanix)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quilvanix)

# The program's own file kinds: <type name>|<suffixes, by ","|<comment>|<colour of
# the icon's piece>. The project type opens the program; standard formats it
# reads (OBJ, Collada, FBX, DXF, PDF ...) keep the system's own types.
set(QV_FILE_KINDS
    "project|zprj|Quilvanix project|#E89F0C"
    "garment|vadi,pac|Quilvanix garment|#FFC44C"
    "pattern|pacx|Quilvanix pattern|#FFC44C"
    "pattern-block|zblc|Quilvanix pattern block|#FFC44C"
    "modular-structure|zmdr|Quilvanix modular structure|#FFC44C"
    "avatar|avt|Quilvanix avatar|#949499"
    "avatar-size|avs|Quilvanix avatar size|#949499"
    "measure|mea|Quilvanix measurement|#949499"
    "pose|pos|Quilvanix pose|#949499"
    "motion|mtn|Quilvanix motion|#949499"
    "animation|anm|Quilvanix animation|#949499"
    "arrangement-volume|pan|Quilvanix arrangement bounding volume|#949499"
    "arrangement-point|arr|Quilvanix arrangement point|#949499"
    "fabric|zfab,fab|Quilvanix fabric|#4A90C2"
    "accessory|zacs|Quilvanix accessory|#4A90C2"
    "trim|trm|Quilvanix trim|#4A90C2"
    "button|btn|Quilvanix button|#4A90C2"
    "buttonhole|bth|Quilvanix buttonhole|#4A90C2"
    "sewing-style|sew|Quilvanix sewing style preset|#6BA368"
    "topstitch-style|sst|Quilvanix topstitch style preset|#6BA368"
    "puckering-style|ptp|Quilvanix puckering style preset|#6BA368"
    "camera-projection|cmp|Quilvanix camera projection|#6BA368"
    "camera-transformation|cmt|Quilvanix camera transformation|#6BA368"
    "tco|tco|Quilvanix TCO file|#6BA368")

set(QV_MIME_XML "")
set(QV_DESKTOP_MIME_TYPES "")
set(QV_METAINFO_MEDIATYPES "")
set(QV_MIME_ICONS "")
foreach(kind IN LISTS QV_FILE_KINDS)
  string(REPLACE "|" ";" fields "${kind}")
  list(GET fields 0 name)
  list(GET fields 1 suffixes)
  list(GET fields 2 comment)
  list(GET fields 3 QV_FILE_ICON_COLOUR)
  set(type application/x-quilvanix-${name})
  set(icon application-x-quilvanix-${name})
  string(APPEND QV_MIME_XML "  <mime-type type=\"${type}\">\n    <comment>${comment}</comment>\n")
  string(APPEND QV_MIME_XML "    <icon name=\"${icon}\"/>\n")
  string(REPLACE "," ";" suffixes "${suffixes}")
  list(GET suffixes 0 QV_FILE_ICON_LABEL)
  foreach(suffix IN LISTS suffixes)
    # Stored names may come in either letter case.
    string(APPEND QV_MIME_XML "    <glob pattern=\"*.${suffix}\" case-sensitive=\"false\"/>\n")
  endforeach()
  # The project is a zip archive.
  if(name STREQUAL "project")
    string(APPEND QV_MIME_XML "    <sub-class-of type=\"application/zip\"/>\n")
  endif()
  string(APPEND QV_MIME_XML "  </mime-type>\n")
  string(APPEND QV_DESKTOP_MIME_TYPES "${type};")
  string(APPEND QV_METAINFO_MEDIATYPES "    <mediatype>${type}</mediatype>\n")
  string(TOUPPER "${QV_FILE_ICON_LABEL}" QV_FILE_ICON_LABEL)
  configure_file(${QV_DESKTOP_SOURCE}/quilvanix-file.svg.in ${QV_DESKTOP_BINARY}/mimetypes/${icon}.svg @ONLY)
  list(APPEND QV_MIME_ICONS ${QV_DESKTOP_BINARY}/mimetypes/${icon}.svg)
endforeach()
string(STRIP "${QV_METAINFO_MEDIATYPES}" QV_METAINFO_MEDIATYPES)
set(QV_METAINFO_MEDIATYPES "    ${QV_METAINFO_MEDIATYPES}")
file(CONFIGURE OUTPUT ${QV_DESKTOP_BINARY}/${QV_APP_ID}.xml CONTENT
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">
${QV_MIME_XML}</mime-info>
")
configure_file(${QV_DESKTOP_SOURCE}/${QV_APP_ID}.desktop ${QV_DESKTOP_BINARY}/${QV_APP_ID}.desktop @ONLY)
configure_file(${QV_DESKTOP_SOURCE}/${QV_APP_ID}.metainfo.xml ${QV_DESKTOP_BINARY}/${QV_APP_ID}.metainfo.xml @ONLY)

# The icon's fixed sizes, drawn from the SVG image by the build.
set(QV_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(QV_ICON_PNGS "")
foreach(size IN LISTS QV_ICON_SIZES)
  list(APPEND QV_ICON_PNGS ${QV_DESKTOP_BINARY}/icons/${size}x${size}/${QV_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${QV_ICON_PNGS}
                   COMMAND render_svg_icon ${QV_DESKTOP_SOURCE}/${QV_APP_ID}.svg ${QV_DESKTOP_BINARY}/icons
                           ${QV_ICON_SIZES}
                   DEPENDS render_svg_icon ${QV_DESKTOP_SOURCE}/${QV_APP_ID}.svg
                   COMMENT "Drawing the program's icon at its fixed sizes")
add_custom_target(quilvanix_desktop_icons ALL DEPENDS ${QV_ICON_PNGS})

install(FILES ${QV_DESKTOP_BINARY}/${QV_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QV_DESKTOP_BINARY}/${QV_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${QV_DESKTOP_BINARY}/${QV_APP_ID}.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${QV_DESKTOP_SOURCE}/${QV_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN LISTS QV_ICON_SIZES)
  install(FILES ${QV_DESKTOP_BINARY}/icons/${size}x${size}/${QV_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${QV_MIME_ICONS} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes)

if(QV_BUILD_TESTS)
  # Installs into a scratch prefix, validates the desktop files and starts the
  # installed program there with no environment of its own.
  add_test(NAME installed_program
           COMMAND ${PROJECT_SOURCE_DIR}/scripts/check_install.sh ${PROJECT_BINARY_DIR})
  set_tests_properties(installed_program PROPERTIES TIMEOUT 300 ENVIRONMENT "CMAKE=${CMAKE_COMMAND}")
endif()
if(QV_BUILD_TESTS)
  # The version is answered without a window: no display is there.
  add_test(NAME program_answers_version_without_display COMMAND quilvanix --version)
  set_tests_properties(program_answers_version_without_display PROPERTIES
                       ENVIRONMENT "DISPLAY=;WAYLAND_DISPLAY=;QT_QPA_PLATFORM=xcb"
                       PASS_REGULAR_EXPRESSION "^quilvanix ${PROJECT_VERSION}\n$")
endif()
