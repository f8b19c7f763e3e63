# What `cmake --install` puts where a Linux desktop looks: the two programs in
# bin/, the installed data in share/quentariszuzav2/ (the program finds it
# there when it is not beside the programs), the desktop entry, the book
# file's MIME type and the program's icon in the hicolor theme.
include(GNUInstallDirs)

set(QVX_DESKTOP_ID org.talvenor.QuentarisZuzav2)
set(QVX_INSTALL_DATA_DIR "${CMAKE_INSTALL_DATADIR}/quentariszuzav2")

install(TARGETS QuentarisZuzav2 QVXService RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/data/" DESTINATION "${QVX_INSTALL_DATA_DIR}")
install(FILES "${CMAKE_SOURCE_DIR}/dist/linux/${QVX_DESKTOP_ID}.desktop"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_SOURCE_DIR}/dist/linux/${QVX_DESKTOP_ID}.xml"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/mime/packages")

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
