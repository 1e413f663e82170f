# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (the posix thread model, so
# std::thread works). Used by the `windows` preset; a preset for the windowed programs
# chains it from Qt's own toolchain file.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VUZ_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VUZ_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VUZ_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VUZ_MINGW_TRIPLET}-windres)

# Libraries and headers only from the Windows sysroot (and the folders the build adds);
# programs run during the build are the host's.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${VUZ_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The compiler's runtime (libstdc++, libgcc, winpthread) goes into each executable, so a
# program runs from any folder without DLLs beside it. Programs built against Qt for
# Windows (the `windows-gui` preset) share the runtime DLLs Qt itself uses instead.
if(NOT VUZ_MINGW_SHARED_RUNTIME)
    set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
endif()

# Test programs and build-time tools run under Wine (cmake/WineRun.sh): its own prefix
# in the build folder, no debug chatter.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/WineRun.sh)
