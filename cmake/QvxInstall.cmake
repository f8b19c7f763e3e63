# What `cmake --install` puts where a Linux desktop looks: the editor in bin/,
# its text-render service in libexec/quentariszuzav2/ (a helper no one starts
# by hand: the editor finds it there, or beside itself in a build), the
# installed data in share/quentariszuzav2/ (the program finds it there when it
# is not beside the programs), the desktop entry, the AppStream metainfo, the
# book files' MIME types and the program's icon in the hicolor theme. CPack's
# DEB generator packs the same install (`cpack -G DEB`), which dpkg also
# removes again.
include(GNUInstallDirs)

set(QVX_DESKTOP_ID org.talvenor.QuentarisZuzav2)
set(QVX_INSTALL_DATA_DIR "${CMAKE_INSTALL_DATADIR}/quentariszuzav2")

install(TARGETS QuentarisZuzav2 RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(TARGETS QVXService RUNTIME DESTINATION "${QVX_INSTALL_SERVICE_DIR}")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/data/" DESTINATION "${QVX_INSTALL_DATA_DIR}")
install(FILES "${CMAKE_SOURCE_DIR}/dist/linux/${QVX_DESKTOP_ID}.desktop"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_SOURCE_DIR}/dist/linux/${QVX_DESKTOP_ID}.xml"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/mime/packages")
configure_file("${CMAKE_SOURCE_DIR}/dist/linux/${QVX_DESKTOP_ID}.metainfo.xml.in"
  "${CMAKE_BINARY_DIR}/dist/${QVX_DESKTOP_ID}.metainfo.xml" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/dist/${QVX_DESKTOP_ID}.metainfo.xml"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

set(qvx_icon_svg "${CMAKE_SOURCE_DIR}/resources/app/127.svg")
set(qvx_icon_folder "${CMAKE_BINARY_DIR}/icons/hicolor")
set(qvx_icon_sizes 16 22 24 32 48 64 128 256)
set(qvx_icon_pngs "")
foreach(size IN LISTS qvx_icon_sizes)
  list(APPEND qvx_icon_pngs "${qvx_icon_folder}/${size}x${size}/apps/${QVX_DESKTOP_ID}.png")
endforeach()
add_custom_command(OUTPUT ${qvx_icon_pngs}
  COMMAND render-icon "${qvx_icon_svg}" "${qvx_icon_folder}" "${QVX_DESKTOP_ID}" ${qvx_icon_sizes}
  DEPENDS render-icon "${qvx_icon_svg}"
  COMMENT "Rendering the program's icon sizes")
add_custom_target(qvx_icons ALL DEPENDS ${qvx_icon_pngs})
install(DIRECTORY "${qvx_icon_folder}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor")
install(FILES "${qvx_icon_svg}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
  RENAME "${QVX_DESKTOP_ID}.svg")

# The Debian package of the install: `cpack --config <build>/CPackConfig.cmake
# -G DEB` writes it into the current folder. Its dependencies are read from
# the programs' libraries; the MIME, desktop and icon caches are brought up
# to date by the triggers of the packages that own them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quentariszuzav2)
set(CPACK_PACKAGE_VENDOR Talvenor)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Desktop editor for printed photo books")
set(CPACK_PACKAGE_DESCRIPTION
  "Fills the pages of a print service's photo book products with photos, texts and decorations, and writes the pages and the order PDF for the service.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Talvenor")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The text layer's faces; the CJK faces draw the Japanese texts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, qt6-image-formats-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, qt6-translations-l10n")
include(CPack)
