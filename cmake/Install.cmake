# What `cmake --install` lays out, and the packages CPack makes of it:
#   bin/vuz, bin/vuz-cli, bin/kelvrin, bin/kelvrin-cli
#   share/vellumark/vuz/        the files Vuz expects in its program folder
#   share/vellumark/            the licence and the credits
#   share/applications/, share/icons/hicolor/   a desktop entry and icons per window program
#   share/man/man1/             a manual page per command-line tool
# An installed program finds its delivered files as ../share/vellumark/<program> from its
# own folder and keeps the user's files in the user's data folder (common/ProgramHome.h);
# the folder names here are therefore fixed rather than taken from GNUInstallDirs.
# Included from the top-level CMakeLists.txt once every program target is defined.

set(VELLUMARK_BIN_DIR bin)
set(VELLUMARK_SHARE_DIR share/vellumark)

# The programs; Kelvrin's are laid out from the build on that has them.
foreach(program vuz vuz-cli kelvrin kelvrin-cli)
    if(TARGET ${program})
        install(TARGETS ${program} RUNTIME DESTINATION ${VELLUMARK_BIN_DIR})
    endif()
endforeach()

# Vuz's program folder: the game palette and the unit viewer's test units.
install(FILES
    ${PROJECT_SOURCE_DIR}/assets/palette.dat
    ${PROJECT_SOURCE_DIR}/assets/armZORVunit.fbi
    ${PROJECT_SOURCE_DIR}/assets/corZORVunit.fbi
    DESTINATION ${VELLUMARK_SHARE_DIR}/vuz)

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/assets/CREDITS
    DESTINATION ${VELLUMARK_SHARE_DIR})

if(UNIX AND NOT APPLE)
    # A menu entry and hicolor icons (drawn by the programs' artwork generators) for each
    # window program.
    foreach(program vuz kelvrin)
        if(NOT TARGET ${program})
            continue()
        endif()
        install(FILES ${PROJECT_SOURCE_DIR}/assets/${program}.desktop
            DESTINATION share/applications)
        foreach(size 16 32 64)
            install(FILES ${PROJECT_SOURCE_DIR}/assets/${program}/${program}-${size}.png
                DESTINATION share/icons/hicolor/${size}x${size}/apps
                RENAME ${program}.png)
        endforeach()
    endforeach()

    foreach(tool vuz-cli kelvrin-cli)
        if(TARGET ${tool})
            install(FILES ${PROJECT_SOURCE_DIR}/assets/man/${tool}.1 DESTINATION share/man/man1)
        endif()
    endforeach()

    install(FILES ${PROJECT_SOURCE_DIR}/assets/packaging/copyright DESTINATION share/doc/vellumark)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
