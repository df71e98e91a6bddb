# Installs like any Linux game: the executable in bin/, the data in share/ridgeline/ (found
# relative to the executable, see platform/core/Paths), a desktop entry, AppStream
# metainfo, hicolor icons and a manual page written from --help.
set(RIDGELINE_APP_ID net.ridgeline.Ridgeline)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(manpage ${CMAKE_BINARY_DIR}/ridgeline.6)
add_custom_command(
  OUTPUT ${manpage}
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/make_manpage.py
          $<TARGET_FILE:ridgeline> ${PROJECT_VERSION} ${manpage}
  DEPENDS ridgeline ${PROJECT_SOURCE_DIR}/scripts/make_manpage.py
  COMMENT "Writing the manual page from --help")
add_custom_target(manpage ALL DEPENDS ${manpage})

install(TARGETS ridgeline RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/ridgeline)
install(FILES ${PROJECT_SOURCE_DIR}/dist/${RIDGELINE_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/dist/${RIDGELINE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Drawn by scripts/draw_icon.py.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/dist/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${manpage} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
