# SPDX-License-Identifier: GPL-3.0-or-later
# Installing Ostrevo as a desktop application. The program finds its manual and icon relative to
# its executable with symbolic links resolved, so it gets a self-contained application directory,
# <prefix>/lib/ostrevo/ with the executable, .assets/ and the manual, and <prefix>/bin/ostrevo is
# a relative link into it. The desktop entry, AppStream metainfo and hicolor icons go under share/.
# All of it is the install component "app".
set(OSTREVO_INSTALL_APPDIR lib/ostrevo CACHE STRING
    "Application directory below the install prefix: executable, .assets/ and the user manual")

install(TARGETS ostrevo RUNTIME DESTINATION ${OSTREVO_INSTALL_APPDIR}
        COMPONENT app)
install(FILES ${OSTREVO_ICON_FILE} DESTINATION ${OSTREVO_INSTALL_APPDIR}/.assets
        COMPONENT app)
install(FILES ${OSTREVO_MANUAL_FILE} DESTINATION ${OSTREVO_INSTALL_APPDIR}
        COMPONENT app)

# The link is made in the build tree and installed as a link, so DESTDIR and packaging keep it.
file(RELATIVE_PATH link_target /${CMAKE_INSTALL_BINDIR} /${OSTREVO_INSTALL_APPDIR}/ostrevo)
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/bin-link)
file(CREATE_LINK ${link_target} ${CMAKE_CURRENT_BINARY_DIR}/bin-link/ostrevo SYMBOLIC)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/bin-link/ostrevo DESTINATION ${CMAKE_INSTALL_BINDIR}
        COMPONENT app)

configure_file(desktop/ostrevo.desktop.in ${OSTREVO_APP_ID}.desktop @ONLY)
configure_file(desktop/ostrevo.metainfo.xml.in ${OSTREVO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${OSTREVO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT app)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${OSTREVO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT app)
foreach(size IN LISTS OSTREVO_HICOLOR_SIZES)
    install(FILES ${OSTREVO_HICOLOR_DIR}/${size}x${size}/apps/${OSTREVO_APP_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            COMPONENT app)
endforeach()
