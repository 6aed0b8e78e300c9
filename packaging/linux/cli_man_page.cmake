# Writes the orvella-cli manual page from the program's own --help texts, so
# the page and the program cannot disagree.
#
#   cmake -DCLI=<orvella-cli> -DVERSION=<x.y.z> -DDATE=<yyyy-mm-dd>
#         -DOUTPUT=<orvella-cli.1> -P cli_man_page.cmake
#
# The overview's "Commands:" list names the commands; each one's --help gives
# a subsection: its usage line, its summary, its options as tagged paragraphs
# and its closing notes.

foreach(variable IN ITEMS CLI VERSION DATE OUTPUT)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "cli_man_page.cmake needs -D${variable}=...")
    endif()
endforeach()

function(run_help output_variable)
    execute_process(COMMAND "${CLI}" ${ARGN}
        OUTPUT_VARIABLE text
        RESULT_VARIABLE status
        ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "'${CLI} ${ARGN}' failed (${status}): ${errors}")
    endif()
    set(${output_variable} "${text}" PARENT_SCOPE)
endfunction()

# Text as roff reads it: backslashes doubled, a line starting with a control
# character protected, an option's dashes as minus signs so it can be copied.
function(roff_text output_variable text)
    string(REPLACE "\\" "\\e" text "${text}")
    string(REGEX REPLACE "(^|[ \t\n(\[\"'|,=])--" "\\1\\\\-\\\\-" text "${text}")
    string(REGEX REPLACE "(^|[ \t\n(\[\"'|,=])-([A-Za-z0-9])" "\\1\\\\-\\2" text "${text}")
    string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
    set(${output_variable} "${text}" PARENT_SCOPE)
endfunction()

# Splits help text into lines, keeping empty ones ("" entries).
function(help_lines output_variable text)
    string(REPLACE ";" "\\;" text "${text}")
    string(REGEX REPLACE "\n$" "" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(${output_variable} "${lines}" PARENT_SCOPE)
endfunction()

# Paragraphs of plain lines: each line kept as a line of its own (the help
# texts are laid out by hand), blank lines start a new paragraph.
function(append_paragraphs page_variable)
    set(page "${${page_variable}}")
    set(open FALSE)
    foreach(line IN LISTS ARGN)
        if(line STREQUAL "")
            set(open FALSE)
            continue()
        endif()
        if(NOT open)
            string(APPEND page ".PP\n")
            set(open TRUE)
        else()
            string(APPEND page ".br\n")
        endif()
        roff_text(escaped "${line}")
        string(APPEND page "${escaped}\n")
    endforeach()
    set(${page_variable} "${page}" PARENT_SCOPE)
endfunction()

run_help(overview --help)
help_lines(overview_lines "${overview}")

set(description "")
set(commands "")
set(closing "")
set(part intro)
foreach(line IN LISTS overview_lines)
    if(line MATCHES "^Usage: ")
        continue()
    elseif(line STREQUAL "Commands:")
        set(part commands)
    elseif(part STREQUAL "commands" AND line MATCHES "^  ([a-z]+)  +(.*)$")
        list(APPEND commands "${CMAKE_MATCH_1}")
        set(brief_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
    elseif(part STREQUAL "commands" AND line STREQUAL "")
        set(part closing)
    elseif(part STREQUAL "intro")
        list(APPEND description "${line}")
    elseif(part STREQUAL "closing")
        list(APPEND closing "${line}")
    endif()
endforeach()
if(NOT commands)
    message(FATAL_ERROR "'${CLI} --help' lists no commands")
endif()

set(page ".TH ORVELLA\\-CLI 1 \"${DATE}\" \"orvella-cli ${VERSION}\" \"User Commands\"\n")
string(APPEND page ".SH NAME\n")
string(APPEND page "orvella\\-cli \\- the Orvella studio's renders, probes and publishing from a shell\n")
string(APPEND page ".SH SYNOPSIS\n.B orvella\\-cli\n.I COMMAND\n.RI [ ARGUMENTS ]\n")
string(APPEND page ".br\n.B orvella\\-cli\n.B \\-\\-help\n.br\n.B orvella\\-cli\n.B \\-\\-version\n")
string(APPEND page ".SH DESCRIPTION\n")
append_paragraphs(page ${description} "" ${closing})
string(APPEND page ".SH COMMANDS\n")

foreach(command IN LISTS commands)
    run_help(help ${command} --help)
    help_lines(lines "${help}")
    roff_text(brief "${brief_${command}}")
    string(APPEND page ".SS ${command}\n${brief}\n")
    set(part usage)
    set(paragraph "")
    foreach(line IN LISTS lines)
        if(part STREQUAL "usage")
            string(REGEX REPLACE "^Usage: " "" usage "${line}")
            roff_text(usage "${usage}")
            string(APPEND page ".PP\n.B ${usage}\n")
            set(part text)
        elseif(line STREQUAL "Options:")
            append_paragraphs(page ${paragraph})
            set(paragraph "")
            set(part options)
        elseif(part STREQUAL "options" AND line MATCHES "^  (.*[^ ])  +([^ ].*)$")
            roff_text(names "${CMAKE_MATCH_1}")
            string(STRIP "${names}" names)
            roff_text(text "${CMAKE_MATCH_2}")
            string(APPEND page ".TP\n.B ${names}\n${text}\n")
        elseif(part STREQUAL "options" AND line MATCHES "^    +(.*)$")
            # A continued option text.
            roff_text(text "${CMAKE_MATCH_1}")
            string(APPEND page "${text}\n")
        elseif(part STREQUAL "options" AND line STREQUAL "")
            set(part text)
        else()
            list(APPEND paragraph "${line}")
        endif()
    endforeach()
    append_paragraphs(page ${paragraph})
endforeach()

string(APPEND page ".SH SEE ALSO\n.BR orvella (1),\n.BR ffmpeg (1),\n.BR ffprobe (1)\n")

file(WRITE "${OUTPUT}" "${page}")
