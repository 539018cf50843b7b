# qv_module(name DEPS ... [PRIVATE_DEPS ...] [SUBDIRS ...] [ROOMS ...] [TEST_DEPS ...]): one library per
# module folder, built from every .cpp in it (and in the SUBDIRS) that is not a test, and its test
# executables:
#   <name>_tests              from *Test.cpp               (label "unit": no sockets)
#   <name>_integration_tests  from *IntegrationTest.cpp    (label "integration": loopback servers)
#   <name>_ui_tests           from *RenderTest.cpp         (label "ui": offscreen rendering)
#
# The layer map is enforced twice:
# - Each module compiles against an include root of its own (build/include-roots/<name>/) that holds
#   only itself and the modules it may use (the module DEPS, transitively), so an include of a module
#   above it does not compile. Test executables add testing/.
# - ROOMS lists the module's subfolders with the subfolders each may include, as "room:other,other"
#   (a room with nothing after the colon may include no other room). tools/IncludeCheck reads these
#   rules and the module dependencies from build/layers.txt and fails on any include outside them.
#
# PRIVATE_DEPS are linked but not handed on: Qt is private to graphics and ui, so no module above
# them sees a Qt header.
function(qv_module name)
    cmake_parse_arguments(M "" "" "DEPS;PRIVATE_DEPS;SUBDIRS;ROOMS;TEST_DEPS" ${ARGN})
    set(dir ${CMAKE_SOURCE_DIR}/${name})
    set(globs ${dir}/*.cpp)
    foreach(sub ${M_SUBDIRS})
        list(APPEND globs ${dir}/${sub}/*.cpp)
    endforeach()
    foreach(room ${M_ROOMS})
        string(REGEX REPLACE ":.*" "" room_name "${room}")
        list(APPEND globs ${dir}/${room_name}/*.cpp)
    endforeach()
    file(GLOB all CONFIGURE_DEPENDS ${globs})
    set(sources "")
    set(unit "")
    set(integration "")
    set(render "")
    foreach(f ${all})
        if(f MATCHES "IntegrationTest\\.cpp$")
            list(APPEND integration ${f})
        elseif(f MATCHES "RenderTest\\.cpp$")
            list(APPEND render ${f})
        elseif(f MATCHES "Test\\.cpp$")
            list(APPEND unit ${f})
        else()
            list(APPEND sources ${f})
        endif()
    endforeach()

    # The modules this one may use: its own DEPS that are modules, and everything those may use.
    get_property(known GLOBAL PROPERTY QV_MODULES)
    set(direct "")
    set(closure "")
    foreach(dep ${M_DEPS})
        if(dep IN_LIST known)
            list(APPEND direct ${dep})
            get_property(below GLOBAL PROPERTY QV_MODULE_CLOSURE_${dep})
            list(APPEND closure ${dep} ${below})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES closure)
    set_property(GLOBAL PROPERTY QV_MODULE_CLOSURE_${name} "${closure}")
    set_property(GLOBAL APPEND PROPERTY QV_MODULES ${name})
    string(REPLACE ";" " " direct_text "${direct}")
    string(REPLACE ";" " " rooms_text "${M_ROOMS}")
    set_property(GLOBAL APPEND PROPERTY QV_LAYER_LINES "module ${name}: ${direct_text}")
    if(M_ROOMS)
        set_property(GLOBAL APPEND PROPERTY QV_LAYER_LINES "rooms ${name}: ${rooms_text}")
    endif()

    set(include_root ${CMAKE_BINARY_DIR}/include-roots/${name})
    file(REMOVE_RECURSE ${include_root})
    file(MAKE_DIRECTORY ${include_root})
    foreach(visible ${name} ${closure})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${visible} ${include_root}/${visible} SYMBOLIC)
    endforeach()

    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${include_root})
    target_link_libraries(${name} PUBLIC ${M_DEPS})
    if(M_PRIVATE_DEPS)
        target_link_libraries(${name} PRIVATE ${M_PRIVATE_DEPS})
    endif()
    if(FUZZ OR NOT TARGET GTest::gtest)
        return()
    endif()
    foreach(kind unit integration render)
        if(NOT ${kind})
            continue()
        endif()
        if(kind STREQUAL "unit")
            set(exe ${name}_tests)
            set(label unit)
        elseif(kind STREQUAL "integration")
            set(exe ${name}_integration_tests)
            set(label integration)
        else()
            set(exe ${name}_ui_tests)
            set(label ui)
        endif()
        add_executable(${exe} ${${kind}})
        target_link_libraries(${exe} PRIVATE ${name} testing ${M_TEST_DEPS} GTest::gtest GTest::gmock)
        target_compile_definitions(${exe} PRIVATE QV_SOURCE_DIR="${CMAKE_SOURCE_DIR}" QV_BINARY_DIR="${CMAKE_BINARY_DIR}")
        gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                             PROPERTIES LABELS ${label} TIMEOUT 300
                             ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endforeach()
endfunction()

# Writes build/layers.txt, the input of the include check: one line a module with the modules it
# uses directly, and one line a module with rooms. Call once, after every module is declared.
function(qv_write_layer_map)
    get_property(lines GLOBAL PROPERTY QV_LAYER_LINES)
    string(REPLACE ";" "\n" text "${lines}")
    file(WRITE ${CMAKE_BINARY_DIR}/layers.txt "${text}\n")
endfunction()
