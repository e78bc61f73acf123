# Run by CPack in the package's staging folder before the package is made: Debian keeps the programs of
# games in /usr/games, where `cmake --install` puts them in bin/. The content is found from either.
set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr")
if(EXISTS "${staged}/bin/threebars")
  file(MAKE_DIRECTORY "${staged}/games")
  file(RENAME "${staged}/bin/threebars" "${staged}/games/threebars")
  file(REMOVE_RECURSE "${staged}/bin")
endif()
