# Installing vuk (cmake --install, with any --prefix) and its Debian package (cpack): the
# program, its manual page, README, licence, changelog and example key script, and with the
# window its module, its desktop entry, its AppStream metainfo and its icons; the icons are
# made in any case.
include(GNUInstallDirs)

# The project has no public home yet: both stand in the reserved .invalid domain, as the
# maintainer's address does, until one is given.
set(VUK_HOMEPAGE "https://vuk.invalid/" CACHE STRING
    "The home page of the package and of its AppStream metainfo (ending in /)")
set(VUK_APPSTREAM_ID "invalid.vuk.vuk" CACHE STRING
    "The AppStream id, the reverse domain name of the home page and the program's name")

install(TARGETS vuk RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")

# The icons: the headless run of examples/suggested.keys, its final shot made into a disc
# at the large sizes; the small ones are the drawing the window also shows as its icon.
# The window's are installed; the web page (platform/browser/build.sh) takes 192 and 512.
find_package(PNG REQUIRED)
add_executable(vuk_make_icon "${CMAKE_CURRENT_LIST_DIR}/make_icon.cpp"
                             "${CMAKE_SOURCE_DIR}/platform/window/icon.cpp")
target_link_libraries(vuk_make_icon PRIVATE PNG::PNG)
target_include_directories(vuk_make_icon PRIVATE "${CMAKE_SOURCE_DIR}")
set(VUK_ICON_SHOTS "${CMAKE_BINARY_DIR}/packaging/icon-shots")
set(VUK_ICONS "${CMAKE_BINARY_DIR}/packaging/icons")
set(VUK_ICON "${VUK_ICONS}/256x256/vuk.png")
vuk_shot_name(final_shot ${VUK_SUGGESTED_FINAL_SHOT})
add_custom_command(
  OUTPUT "${VUK_ICON}"
  COMMAND "${CMAKE_COMMAND}" -E rm -rf "${VUK_ICON_SHOTS}"
  COMMAND vuk --headless --shots "${VUK_ICON_SHOTS}" --keys-file "${VUK_SUGGESTED_KEYS}"
  COMMAND vuk_make_icon "${VUK_ICON_SHOTS}/${final_shot}" "${VUK_ICONS}"
  COMMAND "${CMAKE_COMMAND}" -E rm -rf "${VUK_ICON_SHOTS}"
  DEPENDS vuk vuk_make_icon "${VUK_SUGGESTED_KEYS}"
  COMMENT "Making the icons, the large ones from the program's final picture")
add_custom_target(vuk_icon ALL DEPENDS "${VUK_ICON}")

if(TARGET vuk_window)
  # The module, where vuk looks for it relative to its own folder.
  install(TARGETS vuk_window_module LIBRARY DESTINATION "${VUK_MODULE_INSTALL_DIR}")
  foreach(size 16 32 48 64 128 256)
    install(FILES "${VUK_ICONS}/${size}x${size}/vuk.png"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
  endforeach()
  # The desktop entry (an action per language) and what software centres list (checked by
  # appstreamcli validate in the install test), their texts from the language files.
  set(VUK_DESKTOP "${CMAKE_BINARY_DIR}/packaging/vuk.desktop")
  set(VUK_METAINFO "${CMAKE_BINARY_DIR}/packaging/${VUK_APPSTREAM_ID}.metainfo.xml")
  configure_file("${CMAKE_CURRENT_LIST_DIR}/vuk.metainfo.xml.in" "${VUK_METAINFO}.in" @ONLY)
  add_custom_command(
    OUTPUT "${VUK_DESKTOP}" "${VUK_METAINFO}"
    COMMAND ${VUK_TEXTS_COMMAND} --desktop "${CMAKE_CURRENT_LIST_DIR}/vuk.desktop.in" "${VUK_DESKTOP}"
            --metainfo "${VUK_METAINFO}.in" "${VUK_METAINFO}" ${VUK_LANGUAGE_FILES}
    WORKING_DIRECTORY "${VUK_ROOT}"
    DEPENDS ${VUK_TEXTS_DEPENDS} ${VUK_LANGUAGE_PATHS} "${CMAKE_CURRENT_LIST_DIR}/vuk.desktop.in"
            "${VUK_METAINFO}.in"
    COMMENT "Writing the desktop entry and the metainfo in every language")
  add_custom_target(vuk_package_texts ALL DEPENDS "${VUK_DESKTOP}" "${VUK_METAINFO}")
  install(FILES "${VUK_DESKTOP}" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
  install(FILES "${VUK_METAINFO}" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
endif()

# The manual page, the licence and the changelog, gzip'd as Debian keeps them.
find_program(VUK_GZIP gzip REQUIRED)
set(VUK_DOCS "${CMAKE_BINARY_DIR}/packaging/doc")
foreach(doc vuk.6 changelog)
  add_custom_command(
    OUTPUT "${VUK_DOCS}/${doc}.gz"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${VUK_DOCS}"
    COMMAND "${VUK_GZIP}" -9nc "${CMAKE_CURRENT_LIST_DIR}/${doc}" > "${VUK_DOCS}/${doc}.gz"
    DEPENDS "${CMAKE_CURRENT_LIST_DIR}/${doc}"
    COMMENT "Compressing ${doc}")
  list(APPEND VUK_DOC_FILES "${VUK_DOCS}/${doc}.gz")
endforeach()
add_custom_target(vuk_docs ALL DEPENDS ${VUK_DOC_FILES})
install(FILES "${VUK_DOCS}/vuk.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
# The README, which the manual page names for the rest (the web page, the code's layout).
install(FILES "${VUK_DOCS}/changelog.gz" "${CMAKE_CURRENT_LIST_DIR}/copyright"
              "${CMAKE_SOURCE_DIR}/README.md"
        DESTINATION "${CMAKE_INSTALL_DOCDIR}")
# The suggested run as a key script, which the manual page names.
install(FILES "${VUK_SUGGESTED_KEYS}" DESTINATION "${CMAKE_INSTALL_DOCDIR}/examples")

# The Debian package: its dependencies (libpng, giflib, ISA-L, the C++ runtime; SDL2 and
# Xlib from the window module) are read off the program and the module by dpkg-shlibdeps.
set(VUK_MAINTAINER "The vuk developers <vuk@users.noreply.invalid>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "vuk")
set(CPACK_PACKAGE_VENDOR "vuk")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "plane kinematics: centrodes of a rod on two guides, and the ellipsograph")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A small interactive teaching program, in Italian, on a 640 x 480 16-colour\npage: the fixed and moving centrodes of a rigid rod whose ends slide on\ntwo perpendicular guides, and the ellipse traced by a point of the rod.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VUK_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VUK_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
