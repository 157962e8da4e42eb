# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the bash completion of ostrevo-cli: the template with the word lists printed by the
# build-time tool in place of @OSTREVO_COMPLETION_WORDS@ (a plain replacement: the script is full
# of "[@]", which configure_file could take for variables).
#
# cmake -DWORDS= -DTEMPLATE= -DOUTPUT= -P completion.cmake
execute_process(COMMAND ${WORDS} RESULT_VARIABLE rc OUTPUT_VARIABLE words ERROR_VARIABLE errors)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${WORDS} failed (${rc}):\n${errors}")
endif()
string(STRIP "${words}" words)
file(READ ${TEMPLATE} script)
string(REPLACE "@OSTREVO_COMPLETION_WORDS@" "${words}" script "${script}")
file(WRITE ${OUTPUT}.part "${script}")
file(RENAME ${OUTPUT}.part ${OUTPUT})
