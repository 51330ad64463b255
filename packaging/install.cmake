# Installing vuk (cmake --install, with any --prefix) and its Debian package (cpack): the
# program, and with the window its desktop entry and an icon made from its own final picture.
include(GNUInstallDirs)

install(TARGETS vuk RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")

if(TARGET vuk_window)
  # The icon: the headless run of the suggested values, its final shot made into a disc.
  find_package(PNG REQUIRED)
  add_executable(vuk_make_icon "${CMAKE_CURRENT_LIST_DIR}/make_icon.cpp")
  target_link_libraries(vuk_make_icon PRIVATE PNG::PNG)
  set(VUK_ICON_SHOTS "${CMAKE_BINARY_DIR}/packaging/icon-shots")
  set(VUK_ICON "${CMAKE_BINARY_DIR}/packaging/vuk.png")
  string(REPEAT "{Enter}" 189 VUK_ICON_POSITIONS)  # 126 + 63 sweep positions
  add_custom_command(
    OUTPUT "${VUK_ICON}"
    COMMAND "${CMAKE_COMMAND}" -E rm -rf "${VUK_ICON_SHOTS}"
    COMMAND vuk --headless --shots "${VUK_ICON_SHOTS}"
            --keys "x200{Enter}60{Enter}5{Enter}${VUK_ICON_POSITIONS}100{Enter}"
    COMMAND vuk_make_icon "${VUK_ICON_SHOTS}/0191.png" "${VUK_ICON}"
    COMMAND "${CMAKE_COMMAND}" -E rm -rf "${VUK_ICON_SHOTS}"
    DEPENDS vuk vuk_make_icon
    COMMENT "Making the icon from the program's final picture")
  add_custom_target(vuk_icon ALL DEPENDS "${VUK_ICON}")
  install(FILES "${VUK_ICON}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps")
  install(FILES "${CMAKE_CURRENT_LIST_DIR}/vuk.desktop"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
endif()

# The Debian package: its dependencies are read off the binary by dpkg-shlibdeps.
set(VUK_MAINTAINER "vuk maintainers <maintainers@users.noreply.c-seed-efe6b11e.example>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "vuk")
set(CPACK_PACKAGE_VENDOR "vuk")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "plane kinematics: centrodes of a rod on two guides, and the ellipsograph")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A small interactive teaching program, in Italian, on a 640 x 480 16-colour page: the\nfixed and moving centrodes of a rigid rod whose ends slide on two perpendicular guides,\nand the ellipse traced by a point of the rod.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VUK_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
