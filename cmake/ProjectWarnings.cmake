# Warnings every target of the project builds with, as one INTERFACE target.
add_library(project_warnings INTERFACE)
if(MSVC)
    target_compile_options(project_warnings INTERFACE /W4 /permissive-)
else()
    target_compile_options(project_warnings INTERFACE
        -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
        -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual -Wnull-dereference)
    # GCC 12 reports std::string copies as overlapping at -O3 (a false positive, GCC bug 105329).
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(project_warnings INTERFACE -Wno-restrict)
        # At -O3 GCC 12 also reports paths inside libstdc++ (streambuf, shared_ptr) as null
        # dereferences (false positives); the sanitizer build at -O2 keeps the check.
        target_compile_options(project_warnings INTERFACE
            $<$<CONFIG:Release>:-Wno-null-dereference>)
    endif()
    if(VUZ_WERROR)
        target_compile_options(project_warnings INTERFACE -Werror)
    endif()
endif()
