# The Debian package, built by CPack from the install rules: `cpack -G DEB` in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvane-pro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Morvane Pro developers")
set(CPACK_PACKAGE_CONTACT "The Morvane Pro developers <maintainers@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "meter for timed online sessions")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS network-manager)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The text under the summary line; CPack puts the summary first and indents the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Morvane Pro watches the dial-up style connections of NetworkManager (mobile
broadband, PPPoE, Bluetooth dial-up and metered profiles), times every
session and computes its running fees from tariff files. A small window that
stays on top, and the tray tooltip, show the fees, the charged units, the time
online and the time left in the charge unit. Every session is logged to a CSV
log that survives crashes.")
include(CPack)
