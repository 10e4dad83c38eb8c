# The Debian package: "cpack -G DEB" in the build directory (scripts/package.sh does the
# whole release build). Run-time dependencies come from the binaries (dpkg-shlibdeps).
set(GYREL_MAINTAINER "The Gyrel developers <gyrel@gyrel.example.org>" CACHE STRING
  "Maintainer field of the Debian package")

# Debian wants a copyright file and a compressed changelog in the package's doc folder.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(gyrel_changelog ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${gyrel_changelog}
  COMMAND ${GZIP_PROGRAM} -9 -n -c ${PROJECT_SOURCE_DIR}/resources/debian/changelog > ${gyrel_changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/resources/debian/changelog)
add_custom_target(gyrel_changelog ALL DEPENDS ${gyrel_changelog})
install(FILES resources/debian/copyright ${gyrel_changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gyrel)
set(CPACK_PACKAGE_VENDOR "The Gyrel developers")
set(CPACK_PACKAGE_CONTACT "${GYREL_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "twisting-cube puzzle turned by half turns about its edges")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(GYREL_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${GYREL_HOMEPAGE}")
endif()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# CPack puts the summary first and indents the paragraphs as Debian wants.
set(CPACK_PACKAGE_DESCRIPTION [=[Gyrel is a twisting-cube puzzle for the desktop. The cube is cut into 8 corner
pieces and 24 inner facets, and it turns only by half turns about the axes
through the midpoints of opposite edges. Scramble it, turn it back with the
mouse, the keypad, the arrows or the wheel, in a flat net, a pair of isometric
views or a lit 3-D model, and try to beat your fewest-move record.

The package holds the game (wgyrel) and gyrel-solve, which solves a saved game
on the command line.]=])
include(CPack)
