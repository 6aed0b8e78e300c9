# cmake -DBUILD_DIR=<build> -DCONFIG=<config> -P domain_qt_check.cmake
#
# Builds the two domain probes (CMakeLists.txt beside this file). The plain one
# must compile and the one that adds a Qt include must not: the two differ in
# that line only, so the failure comes from the Qt header whatever words the
# compiler uses to say so.
function(build_probe target result output)
    execute_process(
        COMMAND "${CMAKE_COMMAND}" --build "${BUILD_DIR}" --target ${target} --config "${CONFIG}"
        RESULT_VARIABLE code
        OUTPUT_VARIABLE text
        ERROR_VARIABLE text)
    set(${result} "${code}" PARENT_SCOPE)
    set(${output} "${text}" PARENT_SCOPE)
endfunction()

build_probe(orvella_domain_probe plain plain_output)
if(NOT plain EQUAL 0)
    message(FATAL_ERROR "The domain probe without a Qt include does not compile, so the "
        "check proves nothing:\n${plain_output}")
endif()

build_probe(orvella_domain_qt_probe with_qt qt_output)
if(with_qt EQUAL 0)
    message(FATAL_ERROR "A domain source that includes <QString> compiled: Qt is visible to "
        "the domain layer.\n${qt_output}")
endif()
message(STATUS "The domain probe compiles, and fails once it includes <QString>.")
