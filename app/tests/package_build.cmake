# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package as it ships: a release build of this source tree (kept between runs,
# so later runs rebuild only what changed) and cpack -G DEB into a fresh output folder, for the
# package tests to check. The sanitizer build of the test tree is not what users install.
#
# cmake -DSOURCE_DIR= -DBUILD_DIR= -DOUTPUT_DIR= -DGENERATOR= -DCXX= -DSITE_HOST=
#       -P package_build.cmake

function(run what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${what} failed (${rc}):\n${out}")
    endif()
endfunction()

if(NOT EXISTS ${BUILD_DIR}/CMakeCache.txt)
    run("configuring the release build"
        ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BUILD_DIR} -G ${GENERATOR}
        -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DCMAKE_CXX_COMPILER=${CXX}
        -DOSTREVO_SITE_HOST=${SITE_HOST})
endif()
run("the release build" ${CMAKE_COMMAND} --build ${BUILD_DIR})
file(REMOVE_RECURSE ${OUTPUT_DIR})
run("cpack" ${CMAKE_CPACK_COMMAND} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${OUTPUT_DIR})
file(GLOB packages ${OUTPUT_DIR}/*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "cpack made ${count} packages in ${OUTPUT_DIR}, not one: ${packages}")
endif()
message(STATUS "built ${packages}")
