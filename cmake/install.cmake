# cmake --install: the program and the account tool, the game data exactly as
# the build's game folder holds it (never a player's file), and what a desktop
# needs to list the game (entry, icons, metainfo, man page).

# The game looks for its data beside itself, else in ../share/helixreach/.
if(NOT CMAKE_INSTALL_BINDIR MATCHES "^[^/]+$" OR NOT CMAKE_INSTALL_DATADIR STREQUAL "share")
    message(WARNING "The game finds its data in <bin>/../share/helixreach/: with CMAKE_INSTALL_BINDIR "
                    "\"${CMAKE_INSTALL_BINDIR}\" and CMAKE_INSTALL_DATADIR \"${CMAKE_INSTALL_DATADIR}\" "
                    "an installed game will not find it.")
endif()

set(HX_DATA_DEST ${CMAKE_INSTALL_DATADIR}/helixreach)

install(TARGETS helixreach creatorhash RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Only the generated folders: a build played before the player folder existed
# may still hold careers in its data/profiles, data/settings, data/scenarios.
install(DIRECTORY ${HX_PROGRAM_DIR}/data/game ${HX_PROGRAM_DIR}/data/menu ${HX_PROGRAM_DIR}/data/loading
    DESTINATION ${HX_DATA_DEST}/data)
install(DIRECTORY ${HX_PROGRAM_DIR}/resources DESTINATION ${HX_DATA_DEST})

# The creator accounts are the installation's own: an installed creators.cfg
# is never replaced by the build's empty one (and, left out of the manifest,
# outlives an uninstall).
install(CODE "
    if(NOT EXISTS \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${HX_DATA_DEST}/creators.cfg\")
        file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${HX_DATA_DEST}\" TYPE FILE
             FILES \"${HX_PROGRAM_DIR}/creators.cfg\")
    else()
        message(STATUS \"Kept: \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${HX_DATA_DEST}/creators.cfg\")
    endif()")

install(FILES ${CMAKE_BINARY_DIR}/dist/${HX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/dist/${HX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_BINARY_DIR}/dist/helixreach.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
foreach(size 48 64 128 256)
    install(FILES ${CMAKE_BINARY_DIR}/icons/${size}x${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${HX_APP_ID}.png)
endforeach()
