# What a build for Windows (cross-compiled with mingw-w64, tests run under Wine) adds to
# the project: the Wine runner, GoogleTest and libjpeg-turbo built from their Debian
# source packages. Included from the top-level CMakeLists.txt when the target is Windows
# and the build runs elsewhere.

# Every Windows program the build or ctest starts runs through cmake/WineRun.sh with the
# build's own prefix. Its first start (about 15 s) happens once: the script makes the
# prefix under a lock, so parallel tests wait for it instead of racing.
set(VUZ_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix CACHE PATH "Wine prefix of the tests")
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/cmake/WineRun.sh ${VUZ_WINE_PREFIX})

# Programs built against Qt for Windows load Qt's DLLs and the compiler's runtime DLLs:
# Wine finds them through WINEPATH (set by the runner from VUZ_WINE_DLL_DIRS).
if(VUZ_MINGW_SHARED_RUNTIME)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                    OUTPUT_VARIABLE vuz_libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(vuz_runtime_dir "${vuz_libstdcxx}" DIRECTORY)
    set(vuz_dll_dirs "${vuz_runtime_dir}:/usr/${VUZ_MINGW_TRIPLET}/lib")
    if(VUZ_BUILD_GUI)
        find_package(Qt6 REQUIRED COMPONENTS Core)
        get_filename_component(vuz_qt_prefix "${Qt6_DIR}/../../.." ABSOLUTE)
        string(APPEND vuz_dll_dirs ":${vuz_qt_prefix}/bin")
    endif()
    set(CMAKE_CROSSCOMPILING_EMULATOR
        ${CMAKE_COMMAND} -E env VUZ_WINE_DLL_DIRS=${vuz_dll_dirs} ${CMAKE_CROSSCOMPILING_EMULATOR})
endif()

# zlib linked into the programs, as the compiler's runtime is (the toolchain file).
set(ZLIB_USE_STATIC_LIBS ON)

# GoogleTest from the sources Debian's googletest package installs.
set(VUZ_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources (package googletest)")
if(VUZ_BUILD_TESTS)
    if(NOT EXISTS ${VUZ_GTEST_SOURCE_DIR}/CMakeLists.txt)
        message(FATAL_ERROR "No GoogleTest sources in ${VUZ_GTEST_SOURCE_DIR}: "
                            "run scripts/setup.sh (it installs the package googletest)")
    endif()
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
    add_subdirectory(${VUZ_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/_deps/googletest
                     EXCLUDE_FROM_ALL SYSTEM)
    if(NOT TARGET GTest::gtest)
        add_library(GTest::gtest ALIAS gtest)
        add_library(GTest::gtest_main ALIAS gtest_main)
    endif()
endif()

# libjpeg-turbo for the TA:Kingdoms demo's build pictures: the same release as the host's
# libjpeg62-turbo, so the demo writes the same JPEG bytes on both hosts. Built once, at
# configure time, as a static library (SIMD off: the C code gives the same output).
file(GLOB vuz_jpeg_sources LIST_DIRECTORIES true /usr/src/vellumark/libjpeg-turbo-*)
list(SORT vuz_jpeg_sources)
list(POP_BACK vuz_jpeg_sources vuz_jpeg_default)
set(VUZ_JPEG_SOURCE_DIR "${vuz_jpeg_default}" CACHE PATH
    "libjpeg-turbo sources (scripts/setup.sh fetches Debian's source package)")
if(NOT EXISTS "${VUZ_JPEG_SOURCE_DIR}/jpeglib.h")
    message(FATAL_ERROR "No libjpeg-turbo sources in '${VUZ_JPEG_SOURCE_DIR}': "
                        "run scripts/setup.sh (it fetches them to /usr/src/vellumark)")
endif()
set(vuz_jpeg_build ${CMAKE_BINARY_DIR}/_deps/libjpeg-turbo)
set(vuz_jpeg_library ${vuz_jpeg_build}/libjpeg.a)
if(NOT EXISTS ${vuz_jpeg_library} OR NOT EXISTS ${vuz_jpeg_build}/jconfig.h)
    message(STATUS "Building libjpeg-turbo for Windows from ${VUZ_JPEG_SOURCE_DIR}")
    set(vuz_jpeg_launcher "")
    if(VUZ_CCACHE)
        set(vuz_jpeg_launcher -DCMAKE_C_COMPILER_LAUNCHER=${VUZ_CCACHE})
    endif()
    execute_process(
        COMMAND ${CMAKE_COMMAND} -Wno-dev -S ${VUZ_JPEG_SOURCE_DIR} -B ${vuz_jpeg_build} -G Ninja
                -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE} -DCMAKE_BUILD_TYPE=Release
                -DCMAKE_INSTALL_PREFIX=${vuz_jpeg_build}/unused
                -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
                ${vuz_jpeg_launcher}
        OUTPUT_QUIET RESULT_VARIABLE vuz_jpeg_result)
    if(vuz_jpeg_result EQUAL 0)
        execute_process(COMMAND ${CMAKE_COMMAND} --build ${vuz_jpeg_build} --target jpeg-static
                        OUTPUT_QUIET RESULT_VARIABLE vuz_jpeg_result)
    endif()
    if(NOT vuz_jpeg_result EQUAL 0 OR NOT EXISTS ${vuz_jpeg_library})
        message(FATAL_ERROR "Building libjpeg-turbo in ${vuz_jpeg_build} failed")
    endif()
endif()
add_library(JPEG::JPEG STATIC IMPORTED)
set_target_properties(JPEG::JPEG PROPERTIES
    IMPORTED_LOCATION ${vuz_jpeg_library}
    INTERFACE_INCLUDE_DIRECTORIES "${VUZ_JPEG_SOURCE_DIR};${vuz_jpeg_build}")
set(JPEG_FOUND TRUE)

# Cases that do not pass on Windows yet would be left out of the Windows run (they run on
# Linux) by listing them, by their GoogleTest names, in VUZ_PENDING_TESTS_<test program>
# (cmake/Testing.cmake). None is left out now.
