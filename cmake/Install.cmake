# Where `cmake --install BUILD [--prefix P]` puts Tarvolen: the programs in
# P/bin, the reference files and help pages in P/share/tarvolen (the programs
# look there first, as ../share/tarvolen from their own folder, then beside
# themselves as in the build), and the desktop's entry, file types, icons and
# software-centre description under P/share.
include(GNUInstallDirs)

set(TARVOLEN_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/tarvolen)
set(TARVOLEN_APP_ID org.tarvolen.Tarvolen)

install(TARGETS tarvolen-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/data/ECO.TXT ${CMAKE_SOURCE_DIR}/data/NAG.TXT ${CMAKE_SOURCE_DIR}/data/RSOURCE.TXT
        DESTINATION ${TARVOLEN_DATA_DESTINATION})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/help DESTINATION ${TARVOLEN_DATA_DESTINATION})

if(TARVOLEN_GUI)
  install(TARGETS tarvolen RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/${TARVOLEN_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/${TARVOLEN_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/tarvolen-mime.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME tarvolen.xml)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
  install(FILES ${CMAKE_SOURCE_DIR}/data/classics.pgn DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarvolen/examples)
endif()
