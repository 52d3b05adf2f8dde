# `cpack -G DEB` in the build folder makes tarvolen_VERSION_ARCH.deb for
# Debian 12: the libraries the programs link are found by dpkg-shlibdeps;
# what they load at run time is named here. Install it with
# `apt install ./tarvolen_*.deb`; the desktop's file types, menu and icon
# caches are refreshed by the triggers of the packages that own them.
set(CPACK_PACKAGE_NAME tarvolen)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer and editor for chess games stored as PGN")
set(CPACK_PACKAGE_DESCRIPTION "Tarvolen opens a PGN file holding one chess game or a library of millions,
lets you pick games from a sortable, filterable list, and replays each game
on a board beside a score sheet with variations, comments and glyphs. It
edits and annotates games, finds games by their tags across folders and
analyses positions with xboard and UCI engines. tarvolen-cli does the same
work from scripts.")
set(CPACK_PACKAGE_CONTACT "Tarvolen developers <tarvolen@localhost.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The program draws its icon and glyphs with DejaVu Sans; the platform
# plugins and the tool bar's icon theme are loaded, not linked.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "stockfish | gnuchess | phalanx, tango-icon-theme")
set(CPACK_GENERATOR DEB)
include(CPack)
