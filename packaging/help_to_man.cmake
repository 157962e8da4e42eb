# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the manual page of a program from its --help and --version text, so the page cannot say
# other than the program does. The help text is read as its layout shows it:
#   Usage: NAME ...            the synopsis, with further "       NAME ..." lines
#   "  TAG   description"      an entry (a command or an option), continued by lines indented
#                              deeper; the tag is the text up to the first run of two spaces
#   any other line             running text; a blank line starts a new paragraph, a sentence
#                              that begins a line after a full stop starts a new line
#
# cmake -DPROGRAM= -DNAME= -DSUMMARY= -DDATE= -DSEE_ALSO= -DOUTPUT= -P help_to_man.cmake
#
# The text is walked line by line with string(FIND), never as a CMake list: it holds ";", "[" and
# "]", which lists would split or join.

function(run_program argument out_var)
    execute_process(COMMAND ${PROGRAM} ${argument} RESULT_VARIABLE rc OUTPUT_VARIABLE text
                    ERROR_VARIABLE errors)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${PROGRAM} ${argument} failed (${rc}):\n${errors}")
    endif()
    set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# Text as roff prints it literally: backslashes, minus signs (so options can be copied) and a
# control character at the start of a line.
function(roff_escape text out_var)
    string(REPLACE "\\" "\\e" text "${text}")
    string(REPLACE "-" "\\-" text "${text}")
    if(text MATCHES "^[.']")
        set(text "\\&${text}")
    endif()
    set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# An entry's tag: commands and options in bold, their arguments in italics.
function(roff_tag tag out_var)
    set(result "")
    set(first TRUE)
    while(NOT tag STREQUAL "")
        string(REGEX MATCH "^[^ ]+" word "${tag}")
        string(LENGTH "${word}" length)
        string(SUBSTRING "${tag}" ${length} -1 tag)
        string(REGEX REPLACE "^ +" "" tag "${tag}")
        roff_escape("${word}" word)
        if(first OR word MATCHES "^\\\\-")
            string(APPEND result "\\fB${word}\\fR ")
        else()
            string(APPEND result "\\fI${word}\\fR ")
        endif()
        set(first FALSE)
    endwhile()
    string(STRIP "${result}" result)
    set(${out_var} "${result}" PARENT_SCOPE)
endfunction()

# "  TAG   description": a tagged paragraph.
function(entry_line line)
    string(STRIP "${line}" line)
    string(FIND "${line}" "  " gap)
    set(description "")
    set(tag "${line}")
    if(gap GREATER 0)
        string(SUBSTRING "${line}" 0 ${gap} tag)
        string(SUBSTRING "${line}" ${gap} -1 description)
        string(STRIP "${description}" description)
    endif()
    roff_tag("${tag}" tag)
    string(APPEND page ".TP\n${tag}\n")
    if(NOT description STREQUAL "")
        roff_escape("${description}" description)
        string(APPEND page "${description}\n")
    endif()
    set(page "${page}" PARENT_SCOPE)
    set(last entry PARENT_SCOPE)
endfunction()

# Running text: a new paragraph after a blank line or an entry, a new line for a sentence that
# begins a line.
function(text_line line)
    string(STRIP "${line}" line)
    if(NOT last STREQUAL "text")
        string(APPEND page ".PP\n")
    elseif(last_text MATCHES "\\.$" AND line MATCHES "^[A-Z]")
        string(APPEND page ".br\n")
    endif()
    set(last_text "${line}" PARENT_SCOPE)
    roff_escape("${line}" line)
    string(APPEND page "${line}\n")
    set(page "${page}" PARENT_SCOPE)
    set(last text PARENT_SCOPE)
endfunction()

run_program(--help help)
run_program(--version version)
string(STRIP "${version}" version)
string(TOUPPER "${NAME}" title)
roff_escape("${title}" title)
roff_escape("${NAME}" name)
roff_escape("${SUMMARY}" summary)
roff_escape("${version}" version)

set(page ".\\\" Written from the output of \"${NAME} --help\" at build time: edit the help text.\n")
string(APPEND page ".TH ${title} 1 \"${DATE}\" \"${version}\" \"User Commands\"\n.nh\n.ad l\n")
string(APPEND page ".SH NAME\n${name} \\- ${summary}\n.SH SYNOPSIS\n")

set(state usage)         # usage, then text
set(last "")             # what the previous line was: blank, entry or text
set(last_text "")
string(APPEND help "\n")
while(NOT help STREQUAL "")
    string(FIND "${help}" "\n" end)
    string(SUBSTRING "${help}" 0 ${end} line)
    math(EXPR end "${end} + 1")
    string(SUBSTRING "${help}" ${end} -1 help)
    if(line MATCHES " $")
        string(REGEX REPLACE " +$" "" line "${line}")
    endif()

    if(state STREQUAL "usage")
        if(line STREQUAL "")
            string(APPEND page ".SH DESCRIPTION\n")
            set(state text)
            set(last blank)
            continue()
        endif()
        string(REGEX REPLACE "^Usage:" "" line "${line}")
        string(STRIP "${line}" line)
        string(LENGTH "${NAME}" length)
        string(SUBSTRING "${line}" ${length} -1 arguments)
        roff_escape("${arguments}" arguments)
        string(APPEND page "\\fB${name}\\fR${arguments}\n.br\n")
        continue()
    endif()

    if(line STREQUAL "")
        set(last blank)
    elseif(line MATCHES "^  [^ ]")
        entry_line("${line}")
    elseif(line MATCHES "^   " AND last STREQUAL "entry")
        string(STRIP "${line}" line)
        roff_escape("${line}" line)
        string(APPEND page "${line}\n")
    else()
        text_line("${line}")
    endif()
endwhile()

if(DEFINED SEE_ALSO AND NOT SEE_ALSO STREQUAL "")
    string(APPEND page ".SH SEE ALSO\n.BR ${SEE_ALSO} (1)\n")
endif()
file(WRITE ${OUTPUT}.part "${page}")
file(RENAME ${OUTPUT}.part ${OUTPUT})
