# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a fresh prefix and checks the installed application: the layout of its
# application directory, the relative bin/ link, the desktop files, that the startup code finds
# the manual and the icon when started through a link, and that the program itself starts through
# its link and keeps running.
#
# cmake -DBUILD_DIR= -DPREFIX= -DPROBE= -DAPP_ID= -DAPPDIR= -DBINDIR= -DDATADIR= -P install_test.cmake

function(fail)
    string(JOIN "" text ${ARGN})
    message(FATAL_ERROR "${text}")
endfunction()

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                        --component app
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
    fail("cmake --install failed (${rc}):\n${out}")
endif()

set(appdir ${PREFIX}/${APPDIR})
foreach(file ostrevo .assets/di_zuvov_icon.ico kx_Ostrevo_User_Manual.pdf)
    if(NOT EXISTS ${appdir}/${file})
        fail("${appdir}/${file} is not installed")
    endif()
endforeach()
foreach(file applications/${APP_ID}.desktop metainfo/${APP_ID}.metainfo.xml
        icons/hicolor/16x16/apps/${APP_ID}.png icons/hicolor/48x48/apps/${APP_ID}.png
        icons/hicolor/256x256/apps/${APP_ID}.png)
    if(NOT EXISTS ${PREFIX}/${DATADIR}/${file})
        fail("${PREFIX}/${DATADIR}/${file} is not installed")
    endif()
endforeach()

# bin/ostrevo: a relative link that resolves to the executable in the application directory.
set(link ${PREFIX}/${BINDIR}/ostrevo)
if(NOT IS_SYMLINK ${link})
    fail("${link} is not a symbolic link")
endif()
file(READ_SYMLINK ${link} link_target)
if(IS_ABSOLUTE "${link_target}")
    fail("${link} points to the absolute path ${link_target}; the prefix could not move")
endif()
file(REAL_PATH ${link} resolved)
file(REAL_PATH ${appdir} real_appdir)
if(NOT resolved STREQUAL "${real_appdir}/ostrevo")
    fail("${link} resolves to ${resolved}, not ${real_appdir}/ostrevo")
endif()

# What the startup code finds when a program in the application directory is started through a
# link in bin/, from an unrelated working directory.
get_filename_component(probe_name ${PROBE} NAME)
file(COPY ${PROBE} DESTINATION ${appdir})
file(RELATIVE_PATH probe_target ${PREFIX}/${BINDIR} ${appdir}/${probe_name})
file(CREATE_LINK ${probe_target} ${PREFIX}/${BINDIR}/${probe_name} SYMBOLIC)
execute_process(COMMAND ${PREFIX}/${BINDIR}/${probe_name} WORKING_DIRECTORY ${PREFIX}/${DATADIR}
                RESULT_VARIABLE rc OUTPUT_VARIABLE found ERROR_VARIABLE errors)
file(REMOVE ${appdir}/${probe_name} ${PREFIX}/${BINDIR}/${probe_name})
if(NOT rc EQUAL 0)
    fail("the startup probe failed (${rc}):\n${errors}")
endif()
foreach(line "app_dir ${real_appdir}\n" "icon_file ${real_appdir}/.assets/di_zuvov_icon.ico\n"
        "manual ${real_appdir}/kx_Ostrevo_User_Manual.pdf found\n" "icon loaded\n")
    string(FIND "${found}" "${line}" at)
    if(at LESS 0)
        fail("the startup code through the link did not report\n  ${line}it reported\n${found}")
    endif()
endforeach()

# The installed program, started through its link, is still running after 3 s: splash, window
# and event loop are up (the hand-over comes after 2 s).
execute_process(COMMAND ${link} WORKING_DIRECTORY ${PREFIX} TIMEOUT 3
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc MATCHES "timeout")
    fail("the installed program ended within 3 s (${rc}):\n${out}")
endif()
message(STATUS "installed application in ${PREFIX} checked")
