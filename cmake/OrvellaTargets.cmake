# Helpers shared by every target of the tree.
#
# Each layer is one library whose sources are the .cpp/.h files under its
# folder; adding a file to a layer needs no CMake edit. Dependencies between
# layers are declared once, in the layer's own CMakeLists.txt.

function(orvella_set_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /permissive- /utf-8)
        if(ORVELLA_WERROR)
            target_compile_options(${target} PRIVATE /WX)
        endif()
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
            -Wnon-virtual-dtor -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough
            # copyWith({.volume = 0.5}) leaves the other changes empty on purpose;
            # GCC 12 warns about every designated initialiser that does so.
            -Wno-missing-field-initializers)
        if(ORVELLA_WERROR)
            target_compile_options(${target} PRIVATE -Werror)
        endif()
    endif()
endfunction()

# orvella_layer(<target> [SHARED] DEPENDS <libs...>)
# Builds the library <target> from every source below the calling folder.
function(orvella_layer target)
    cmake_parse_arguments(ARG "SHARED" "" "DEPENDS;PRIVATE_DEPENDS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp"
        "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    if(ARG_SHARED)
        add_library(${target} SHARED ${sources})
    else()
        add_library(${target} STATIC ${sources})
    endif()
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    orvella_set_warnings(${target})
    orvella_rerun_autogen_on_new_files(${target} ${sources})
endfunction()

# With globbed sources, a new Q_OBJECT header changes the file list but not
# what Ninja's record says moc depends on, so moc would not run for it. When
# the list changes at configure time, moc's stamp is removed so it runs again.
function(orvella_rerun_autogen_on_new_files target)
    set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt")
    string(JOIN "\n" content ${ARGN})
    set(previous "")
    if(EXISTS "${list_file}")
        file(READ "${list_file}" previous)
    endif()
    if(NOT previous STREQUAL content)
        file(WRITE "${list_file}" "${content}")
        file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp")
    endif()
endfunction()
