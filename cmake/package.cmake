# What `cmake --install` puts beside the executable for a desktop, and the Debian package made of it all:
#   cpack --config <build>/CPackConfig.cmake -G DEB     (scripts/package does it for the release build)
# The executable and the content are installed by app/CMakeLists.txt.
set(desktop "${PROJECT_SOURCE_DIR}/app/desktop")
set(app_id org.example.threebars)
install(FILES "${desktop}/${app_id}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
configure_file("${desktop}/${app_id}.metainfo.xml" "${CMAKE_BINARY_DIR}/${app_id}.metainfo.xml" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/${app_id}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(DIRECTORY "${THREEBARS_ICONS_DIR}/hicolor" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")

# The package's changelog, compressed without a time stamp (the same bytes from every build). Its newest
# entry must be for the version being built.
file(STRINGS "${desktop}/changelog" newest LIMIT_COUNT 1)
if(NOT newest MATCHES "^threebars \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "app/desktop/changelog has no entry for version ${PROJECT_VERSION} at its top: add one")
endif()
find_program(THREEBARS_GZIP gzip REQUIRED)
add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/changelog.gz"
  COMMAND "${THREEBARS_GZIP}" -9 -n -c "${desktop}/changelog" > "${CMAKE_BINARY_DIR}/changelog.gz"
  DEPENDS "${desktop}/changelog")
add_custom_target(package_changelog ALL DEPENDS "${CMAKE_BINARY_DIR}/changelog.gz")
set(docs "${CMAKE_INSTALL_DATADIR}/doc/threebars")
install(FILES "${desktop}/copyright" "${CMAKE_BINARY_DIR}/changelog.gz" DESTINATION "${docs}")

set(CPACK_PACKAGE_NAME threebars)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Three Bars developers")
set(CPACK_PACKAGE_CONTACT "The Three Bars developers <maintainers@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "card duel over three bars")
set(CPACK_PACKAGE_DESCRIPTION "A single-player card duel: you and the bot fight over three shared bars,
health, publicity and respect, first as the Prisoner, then as the Warden.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY threebars)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/three-bars")
# The shared libraries it links give the dependencies (dpkg-shlibdeps); the font is read at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
if(BUILD_SHARED_LIBS)
  # The dev and asan builds' own libraries are installed privately (app/CMakeLists.txt).
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${CMAKE_BINARY_DIR}/engine;${CMAKE_BINARY_DIR}/game;${CMAKE_BINARY_DIR}/app")
endif()
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/package_games_dir.cmake")
set(CPACK_GENERATOR DEB)
include(CPack)
