# SPDX-License-Identifier: GPL-3.0-or-later
# gzip -9n INPUT > OUTPUT: the best compression and no name or time stamp in the header, as
# Debian wants for manual pages and changelogs (and so the bytes depend on the input alone).
#
# cmake -DGZIP= -DINPUT= -DOUTPUT= -P compress.cmake
execute_process(COMMAND ${GZIP} -9nc INPUT_FILE ${INPUT} OUTPUT_FILE ${OUTPUT}.part
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    file(REMOVE ${OUTPUT}.part)
    message(FATAL_ERROR "gzip ${INPUT} failed (${rc})")
endif()
file(RENAME ${OUTPUT}.part ${OUTPUT})
