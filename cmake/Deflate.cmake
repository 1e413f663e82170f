# libdeflate's decompressor, which reads the zlib chunks of the game's archives: built
# into the programs from Debian's source package (scripts/setup.sh fetches it to
# /usr/src/vellumark), the same way on every host, so Linux and Windows inflate with the
# same code. Only the parts that read zlib streams are built.
set(VUZ_DEFLATE_SOURCE_DIR "" CACHE PATH
    "libdeflate sources (scripts/setup.sh fetches Debian's source package)")
if(NOT VUZ_DEFLATE_SOURCE_DIR)
    file(GLOB vuz_deflate_sources LIST_DIRECTORIES true /usr/src/vellumark/libdeflate-*)
    list(SORT vuz_deflate_sources)
    list(POP_BACK vuz_deflate_sources vuz_deflate_found)
    set(VUZ_DEFLATE_SOURCE_DIR "${vuz_deflate_found}" CACHE PATH
        "libdeflate sources (scripts/setup.sh fetches Debian's source package)" FORCE)
endif()
if(NOT EXISTS "${VUZ_DEFLATE_SOURCE_DIR}/libdeflate.h")
    message(FATAL_ERROR "No libdeflate sources in '${VUZ_DEFLATE_SOURCE_DIR}': "
                        "run scripts/setup.sh (it fetches them to /usr/src/vellumark)")
endif()

enable_language(C)
set(vuz_deflate_lib ${VUZ_DEFLATE_SOURCE_DIR}/lib)
add_library(vuz_deflate STATIC
    ${vuz_deflate_lib}/adler32.c
    ${vuz_deflate_lib}/deflate_decompress.c
    ${vuz_deflate_lib}/utils.c
    ${vuz_deflate_lib}/zlib_decompress.c
    ${vuz_deflate_lib}/x86/cpu_features.c)
target_include_directories(vuz_deflate SYSTEM PUBLIC ${VUZ_DEFLATE_SOURCE_DIR})
# Optimised in every build (a debug build of the tests reads archives too), with the
# library's own settings and without the project's warnings.
target_compile_options(vuz_deflate PRIVATE -O2 -fvisibility=hidden -w)
target_compile_definitions(vuz_deflate PRIVATE _ANSI_SOURCE)
set_target_properties(vuz_deflate PROPERTIES C_STANDARD 99 POSITION_INDEPENDENT_CODE ON)
add_library(Deflate::Deflate ALIAS vuz_deflate)
