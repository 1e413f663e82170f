# vuz_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2)
# One GoogleTest executable; each TEST becomes its own ctest entry. In a build for another
# host (Windows under Wine) the executable is one ctest entry instead: every entry is a
# start of Wine (about half a second), which for a thousand tests would cost more than the
# tests themselves; GoogleTest's own output names the cases that failed.
function(vuz_add_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE test_support ${T_LIBS} project_warnings)
    if(CMAKE_CROSSCOMPILING)
        # Cases not yet made to pass on this host (cmake/Windows.cmake names them).
        set(pending "")
        if(DEFINED VUZ_PENDING_TESTS_${name})
            string(JOIN ":" pending ${VUZ_PENDING_TESTS_${name}})
            set(pending "--gtest_filter=-${pending}")
        endif()
        add_test(NAME ${name} COMMAND ${name} --gtest_brief=1 ${pending})
        set_tests_properties(${name} PROPERTIES TIMEOUT 900)
        return()
    endif()
    gtest_discover_tests(${name}
        TEST_PREFIX "${name}."
        DISCOVERY_TIMEOUT 120
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
