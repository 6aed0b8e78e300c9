# The OAuth clients compiled into the studio.
#
# ORVELLA_OAUTH_DEFINITIONS_FILE names a JSON object whose string members
# YOUTUBE_CLIENT_ID, YOUTUBE_CLIENT_SECRET, TIKTOK_CLIENT_KEY,
# TIKTOK_CLIENT_SECRET, INSTAGRAM_APP_ID and INSTAGRAM_APP_SECRET become the
# built-in client configuration. The file stays outside the source tree; its
# values are written into a generated source in the build folder, byte by byte
# as escapes, and never printed.

set(ORVELLA_OAUTH_DEFINITIONS_FILE "" CACHE FILEPATH
    "JSON file with the OAuth client ids and secrets compiled into the studio")

function(orvella_generate_oauth_settings target)
    set(keys YOUTUBE_CLIENT_ID YOUTUBE_CLIENT_SECRET TIKTOK_CLIENT_KEY TIKTOK_CLIENT_SECRET
        INSTAGRAM_APP_ID INSTAGRAM_APP_SECRET)
    set(content "{}")
    if(ORVELLA_OAUTH_DEFINITIONS_FILE)
        if(NOT EXISTS "${ORVELLA_OAUTH_DEFINITIONS_FILE}")
            message(FATAL_ERROR
                "ORVELLA_OAUTH_DEFINITIONS_FILE names a file that does not exist: "
                "${ORVELLA_OAUTH_DEFINITIONS_FILE}")
        endif()
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
            "${ORVELLA_OAUTH_DEFINITIONS_FILE}")
        file(READ "${ORVELLA_OAUTH_DEFINITIONS_FILE}" content)
        # The parser's own message could quote the secrets: say only what is wrong.
        string(JSON root_type ERROR_VARIABLE problem TYPE "${content}")
        if(problem OR NOT root_type STREQUAL "OBJECT")
            message(FATAL_ERROR
                "ORVELLA_OAUTH_DEFINITIONS_FILE is not a JSON object: "
                "${ORVELLA_OAUTH_DEFINITIONS_FILE}")
        endif()
    endif()

    set(entries "")
    foreach(key IN LISTS keys)
        set(value "")
        string(JSON type ERROR_VARIABLE missing TYPE "${content}" ${key})
        if(NOT missing AND type STREQUAL "STRING")
            string(JSON value GET "${content}" ${key})
            string(STRIP "${value}" value)
        endif()
        string(HEX "${value}" hex)
        string(REGEX REPLACE "(..)" "\\\\x\\1" escaped "${hex}")
        string(APPEND entries "        {\"${key}\", \"${escaped}\"},\n")
    endforeach()

    set(output "${CMAKE_CURRENT_BINARY_DIR}/generated/oauth_build_settings.cpp")
    file(CONFIGURE OUTPUT "${output}" @ONLY CONTENT
"// Generated from ORVELLA_OAUTH_DEFINITIONS_FILE by cmake/OrvellaOAuthDefinitions.cmake.
#include \"infrastructure/publishing/oauth/oauth_build_settings.h\"

namespace orvella {

OAuthBuildSettings OAuthBuildSettings::compiledIn() {
    return OAuthBuildSettings{{
@entries@    }};
}

}  // namespace orvella
")
    target_sources(${target} PRIVATE "${output}")
endfunction()
