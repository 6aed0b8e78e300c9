# Writes the package's machine-readable copyright file: the studio's own
# files, then the bundled fonts and icons with their licences, the OFL text
# taken from the font folder itself so the two cannot drift apart.
#
#   orvella_write_copyright(<output>)

function(orvella_copyright_text output_variable file first_line)
    file(STRINGS "${file}" lines)
    set(text "")
    set(number 0)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        if(number LESS first_line)
            continue()
        endif()
        string(STRIP "${line}" stripped)
        if(stripped STREQUAL "")
            # One empty line of the field stands for any number.
            if(NOT text MATCHES " \\.\n$")
                string(APPEND text " .\n")
            endif()
        else()
            string(APPEND text " ${line}\n")
        endif()
    endforeach()
    # No trailing empty lines inside the field.
    string(REGEX REPLACE "( \\.\n)+$" "" text "${text}")
    set(${output_variable} "${text}" PARENT_SCOPE)
endfunction()

function(orvella_font_copyright output_variable file)
    file(STRINGS "${file}" first LIMIT_COUNT 1)
    set(${output_variable} "${first}" PARENT_SCOPE)
endfunction()

function(orvella_write_copyright output)
    set(fonts "${PROJECT_SOURCE_DIR}/assets/fonts")
    orvella_font_copyright(archivo "${fonts}/OFL-Archivo.txt")
    orvella_font_copyright(bricolage "${fonts}/OFL-BricolageGrotesque.txt")
    # The licence itself begins after the copyright line and its blank line.
    orvella_copyright_text(ofl "${fonts}/OFL-Archivo.txt" 3)
    string(REGEX REPLACE "^Copyright " "" archivo "${archivo}")
    string(REGEX REPLACE "^Copyright " "" bricolage "${bricolage}")
    file(CONFIGURE OUTPUT "${output}" @ONLY CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Orvella
Upstream-Contact: The Orvella developers <developers@orvella.example>

Files: *
Copyright: 2026 The Orvella developers
License: LicenseRef-Orvella
 The Orvella developers have not published the studio's own code under a
 licence; all rights are reserved.

Files: assets/fonts/Archivo_*.ttf
Copyright: @archivo@
License: OFL-1.1

Files: assets/fonts/BricolageGrotesque_*.ttf
Copyright: @bricolage@
License: OFL-1.1

Files: assets/icons/*.svg
Copyright: Google LLC
Comment: Material Symbols (outlined, weight 400) from the npm package
 @material-symbols/svg-400, unmodified; compiled into the studio.
License: Apache-2.0

License: OFL-1.1
@ofl@

License: Apache-2.0
 Licensed under the Apache License, Version 2.0 (the \"License\"); you may
 not use these files except in compliance with the License.
 .
 On Debian systems, the complete text of the Apache License, Version 2.0 can
 be found in \"/usr/share/common-licenses/Apache-2.0\".
")
endfunction()
