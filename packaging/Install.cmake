# Installing Frekvia on a Linux desktop (the program, its menu entry, icons and
# AppStream metadata) and its Debian package. Included from the top level
# after the frekvia target, with the values of resources/ProductInfo.cmake.
include(GNUInstallDirs)

set(FREKVIA_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})
set(FREKVIA_PACKAGING_BINARY_DIR ${CMAKE_BINARY_DIR}/packaging)
set(FREKVIA_ICON_SIZES 16 22 24 32 48 64 128 256)

configure_file(${FREKVIA_PACKAGING_DIR}/frekvia.desktop.in
  ${FREKVIA_PACKAGING_BINARY_DIR}/frekvia.desktop @ONLY)
configure_file(${FREKVIA_PACKAGING_DIR}/example.korvanth.Frekvia.metainfo.xml.in
  ${FREKVIA_PACKAGING_BINARY_DIR}/example.korvanth.Frekvia.metainfo.xml @ONLY)
configure_file(${FREKVIA_PACKAGING_DIR}/frekvia.1.in ${FREKVIA_PACKAGING_BINARY_DIR}/frekvia.1 @ONLY)
# Debian installs manual pages compressed, without a time stamp in the archive.
add_custom_command(OUTPUT ${FREKVIA_PACKAGING_BINARY_DIR}/frekvia.1.gz
  COMMAND gzip -9 -n -c ${FREKVIA_PACKAGING_BINARY_DIR}/frekvia.1 > ${FREKVIA_PACKAGING_BINARY_DIR}/frekvia.1.gz
  DEPENDS ${FREKVIA_PACKAGING_BINARY_DIR}/frekvia.1
  VERBATIM)
add_custom_target(frekvia_manual ALL DEPENDS ${FREKVIA_PACKAGING_BINARY_DIR}/frekvia.1.gz)
# What frekvia_print_version must find in an installed executable.
configure_file(${FREKVIA_PACKAGING_DIR}/VersionValues.txt.in
  ${FREKVIA_PACKAGING_BINARY_DIR}/VersionValues.txt @ONLY)

install(TARGETS frekvia RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${FREKVIA_PACKAGING_BINARY_DIR}/frekvia.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${FREKVIA_PACKAGING_BINARY_DIR}/example.korvanth.Frekvia.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${FREKVIA_PACKAGING_BINARY_DIR}/frekvia.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The window icon's own artwork; the PNGs are rendered from it by render-icons.sh.
install(FILES ${PROJECT_SOURCE_DIR}/resources/images/frekvia.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN LISTS FREKVIA_ICON_SIZES)
  install(FILES ${FREKVIA_PACKAGING_DIR}/icons/frekvia-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME frekvia.png)
endforeach()

# Reads the version resource of an installed executable; not installed itself.
add_executable(frekvia_print_version ${FREKVIA_PACKAGING_DIR}/PrintVersionInfo.cpp)
target_link_libraries(frekvia_print_version PRIVATE frekvia_util frekvia_codepage)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME frekvia)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ${FREKVIA_COMPANY_NAME})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${FREKVIA_FILE_DESCRIPTION})
set(CPACK_PACKAGE_DESCRIPTION
  "Frekvia shows how often each of the 256 byte values occurs in a file and writes copies of files with bytes replaced through a table you define.")
set(CPACK_PACKAGE_CONTACT ${FREKVIA_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${FREKVIA_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${FREKVIA_WEB_ADDRESS})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The windows' fonts and the shell that opens the maker's web page are not
# linked libraries, so shlibdeps cannot find them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, xdg-utils")
# strip keeps the version resource: its section is allocated (util/VersionSection.h).
set(CPACK_STRIP_FILES ON)
include(CPack)
