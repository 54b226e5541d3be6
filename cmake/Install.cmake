# Install layout: programs in bin/, the desktop entry and icon where desktops look for
# them, the companion data in share/zorvane/. Writable files (the two settings files and
# their backups) never go here: a program whose directory is not writable keeps them in
# the XDG data directory.
include(GNUInstallDirs)

install(TARGETS zorvane-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(ZORVANE_BUILD_GUI)
  install(TARGETS zorvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/zorvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/zorvane.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps)
endif()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/petdata DESTINATION ${CMAKE_INSTALL_DATADIR}/zorvane)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} OPTIONAL)
# The licence notice of the current server's species table travels with the program that holds it.
install(FILES ${CMAKE_SOURCE_DIR}/resources/provenance/species-current.LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

add_test(NAME install_layout COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/layout.sh)
set_tests_properties(install_layout PROPERTIES LABELS core
  ENVIRONMENT "BUILD=${CMAKE_BINARY_DIR};GUI=$<BOOL:${ZORVANE_BUILD_GUI}>;LANG=C.UTF-8")
