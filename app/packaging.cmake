# The Debian package: `cpack -G DEB` in the build folder, after building.
set(CPACK_PACKAGE_NAME poteri)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Poteri")
set(CPACK_PACKAGE_CONTACT "Poteri <poteri@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Voltage loss along a cable and cable cross-section selection")
set(CPACK_PACKAGE_DESCRIPTION
  "A desktop calculator, in Russian, for the voltage lost along a DC or AC\n\
cable line and for choosing the smallest permissible cable cross-section.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://poteri.example.org")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's fonts: Tahoma from Wine's free set, Times New Roman's metric twin.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, fonts-liberation")
include(CPack)
