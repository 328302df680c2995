# Precompiled headers for the test programs and their support libraries: the Qt and GoogleTest
# headers that nearly every test source includes are parsed once per build, not once per source.
#
# GCC takes a precompiled header only into a compilation with the same position-independence flag
# and the same value of every macro the header tests, so there is one set per kind of test: Qt
# widget tests (compiled with -fPIC, as Qt asks), GoogleTest programs that link Qt, and plain C++
# GoogleTest programs. QtTest's own headers stay out: Qt gives each test folder its own
# QT_TESTCASE_BUILDDIR, which they test. Each set is compiled by a target of its own, which the
# tests reuse; a header that does not match is ignored with a -Winvalid-pch warning, never used.

set(TAVRINO_QT_TEST_HEADERS <QtWidgets>)
set(TAVRINO_GTEST_HEADERS <gtest/gtest.h> <algorithm> <cmath> <cstdint> <functional> <limits>
    <optional> <string> <vector>)

# The target that compiles `headers` for compilations that link `links`.
function(_tavrino_precompiled_header_target name links headers)
    if(TARGET ${name})
        return()
    endif()
    set(source ${CMAKE_BINARY_DIR}/precompiled_headers/${name}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Compiles the precompiled header of ${name}.\n")
    add_library(${name} OBJECT ${source})
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
    target_link_libraries(${name} PRIVATE ${links})
    target_precompile_headers(${name} PRIVATE ${headers})
endfunction()

# The targets whose usage requirements reach the compilation of `target`'s own sources.
function(_tavrino_compile_requirements target out)
    get_target_property(queue ${target} LINK_LIBRARIES)
    set(found)
    while(queue)
        list(POP_FRONT queue item)
        # $<LINK_ONLY:...> links without usage requirements.
        if(item MATCHES "^\\$<" OR NOT TARGET "${item}" OR item IN_LIST found)
            continue()
        endif()
        list(APPEND found ${item})
        get_target_property(links ${item} INTERFACE_LINK_LIBRARIES)
        if(links)
            list(APPEND queue ${links})
        endif()
    endwhile()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# The targets declared in the tests/ folders at or below `dir`.
function(_tavrino_test_targets dir out)
    set(found)
    if(dir MATCHES "/tests$")
        get_property(found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    endif()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir ${subdirs})
        _tavrino_test_targets(${subdir} below)
        list(APPEND found ${below})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# Gives every compiled target of every tests/ folder the precompiled headers of its kind.
function(tavrino_precompile_test_headers)
    _tavrino_test_targets(${PROJECT_SOURCE_DIR} targets)
    foreach(target ${targets})
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY)$")
            continue()
        endif()
        # What moc writes for a test is short: loading the header would cost more than it saves.
        get_target_property(binary_dir ${target} BINARY_DIR)
        set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp
            TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
        _tavrino_compile_requirements(${target} requirements)
        if("GTest::gtest" IN_LIST requirements AND "Qt6::Core" IN_LIST requirements)
            _tavrino_precompiled_header_target(tavrino_qt_gtest_headers
                "GTest::gtest;Qt6::Core" "${TAVRINO_GTEST_HEADERS}")
            target_precompile_headers(${target} REUSE_FROM tavrino_qt_gtest_headers)
        elseif("GTest::gtest" IN_LIST requirements)
            _tavrino_precompiled_header_target(tavrino_gtest_headers
                GTest::gtest "${TAVRINO_GTEST_HEADERS}")
            target_precompile_headers(${target} REUSE_FROM tavrino_gtest_headers)
        elseif("Qt6::Widgets" IN_LIST requirements)
            _tavrino_precompiled_header_target(tavrino_qt_test_headers
                Qt6::Widgets "${TAVRINO_QT_TEST_HEADERS}")
            target_precompile_headers(${target} REUSE_FROM tavrino_qt_test_headers)
        endif()
    endforeach()
endfunction()
