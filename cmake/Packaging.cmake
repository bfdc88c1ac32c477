# The Debian package (scripts/package.sh): both programs with their manual
# pages, the desktop entry, the icon and the bash completion, stripped, with
# the package dependencies read off the binaries.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "velkoran")
set(CPACK_PACKAGE_VENDOR "The Velkoran developers")
set(CPACK_PACKAGE_CONTACT "The Velkoran developers <velkoran@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor of the echo areas of the Squish echomail tosser")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Velkoran lists the echo areas of a Squish area file with their links and\n"
       "changes subscriptions, link states and area flags, adds and removes areas,\n"
       "and writes a tidied copy, keeping the bytes of every untouched line. It\n"
       "comes as a Qt desktop editor and as velkoran-cli for scripts.")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "net")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The libraries the binaries link come from dpkg-shlibdeps; the platform
# plugin Qt loads at run time is no linked library.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation")
include(CPack)
