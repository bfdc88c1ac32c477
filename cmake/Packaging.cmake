# The Debian package (scripts/package.sh): both programs with their manual
# pages, the desktop entry, the AppStream metainfo, the icons and the bash
# completion, stripped, with the package dependencies read off the binaries.

# The person who builds the package and answers for it, "Name <address>":
# scripts/package.sh takes it from git (user.name, user.email).
set(VELKORAN_MAINTAINER "" CACHE STRING "The package's maintainer, as Name <address>")
# The date of the package's changelog entry (RFC 2822); scripts/package.sh
# gives that of the last commit, so that the same tree packs the same bytes.
set(VELKORAN_PACKAGE_DATE "" CACHE STRING "The date of the package's changelog entry")
set(VELKORAN_DEB_REVISION 1)
set(VELKORAN_DEB_VERSION "${PROJECT_VERSION}-${VELKORAN_DEB_REVISION}")
if(VELKORAN_PACKAGE_DATE STREQUAL "")
  string(TIMESTAMP VELKORAN_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
endif()
configure_file(${PROJECT_SOURCE_DIR}/data/changelog.Debian.in
               ${PROJECT_BINARY_DIR}/package/changelog.Debian @ONLY)
velkoran_install_gzipped(${PROJECT_BINARY_DIR}/package/changelog.Debian
                         ${CMAKE_INSTALL_DATAROOTDIR}/doc/velkoran velkoran-cli)
install(FILES ${PROJECT_SOURCE_DIR}/data/velkoran.lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME velkoran)

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "velkoran")
set(CPACK_PACKAGE_VENDOR "The Velkoran developers")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELKORAN_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_RELEASE ${VELKORAN_DEB_REVISION})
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
