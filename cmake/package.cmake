# `make package`: the Debian packages "quillbrook" (the client) and "quillbrook-service", built by CPack from what
# cmake/install.cmake installs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quillbrook")
set(CPACK_PACKAGE_CONTACT "The Quillbrook developers <developers@quillbrook.example>")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The absolute places of the service's unit and settings.
set(CPACK_WARN_ON_ABSOLUTE_INSTALL_DESTINATION OFF)

set(CPACK_COMPONENTS_ALL client service)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

set(CPACK_DEBIAN_CLIENT_PACKAGE_NAME quillbrook)
set(CPACK_DEBIAN_CLIENT_PACKAGE_SECTION video)
# Lines of at most 80 columns, as Debian's tools show them.
set(CPACK_COMPONENT_CLIENT_DESCRIPTION "Desktop client for teams that review media together
Files with live annotation, a messenger, calls, desktop sharing, calendars,
a gantt chart and account administration. It works with a Quillbrook
service, such as the one of the package quillbrook-service.")
# The plugins that Qt loads for windows on X11, pictures, TLS and sound come with the libraries that the dependency
# scan finds; windows on Wayland do not. The fonts cover the letters that the embedded ones lack, the keyring keeps
# the remembered password, and xdg-open opens the browser.
set(CPACK_DEBIAN_CLIENT_PACKAGE_RECOMMENDS
    "qt6-wayland, fonts-noto-cjk, fonts-noto-color-emoji, fonts-dejavu-core, xdg-utils")
set(CPACK_DEBIAN_CLIENT_PACKAGE_SUGGESTS "gnome-keyring")

set(CPACK_DEBIAN_SERVICE_PACKAGE_NAME quillbrook-service)
set(CPACK_DEBIAN_SERVICE_PACKAGE_SECTION net)
set(CPACK_COMPONENT_SERVICE_DESCRIPTION "Service for Quillbrook teams
Serves the remote calls, the channel, uploads, media and peer introduction
of Quillbrook clients. It converts media with FFmpeg and Poppler, and office
documents with LibreOffice where that is installed. It runs as the system
service quillbrook-service, with its settings in /etc/quillbrook/service.conf.")
set(CPACK_DEBIAN_SERVICE_PACKAGE_DEPENDS "adduser, ffmpeg, poppler-utils")
# Office documents are converted by the LibreOffice program of their kind.
set(CPACK_DEBIAN_SERVICE_PACKAGE_SUGGESTS "libreoffice-writer, libreoffice-calc, libreoffice-impress")
set(CPACK_DEBIAN_SERVICE_PACKAGE_CONTROL_EXTRA
    ${PROJECT_SOURCE_DIR}/packaging/service/debian/conffiles ${PROJECT_SOURCE_DIR}/packaging/service/debian/postinst
    ${PROJECT_SOURCE_DIR}/packaging/service/debian/prerm ${PROJECT_SOURCE_DIR}/packaging/service/debian/postrm)
set(CPACK_DEBIAN_SERVICE_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
