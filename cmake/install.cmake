# `cmake --install`: the programs, a desktop entry and an icon. The service's unit and settings go only into its
# package (cmake/package.cmake), since they name places of the system such as /etc.
include(GNUInstallDirs)

# `programs` builds what is installed: the client starts the capture and the web view programs from its own folder.
add_custom_target(programs)
foreach(program quillbrook quillbrook-capture quillbrook-webview quillbrook-service)
    if(TARGET ${program})
        if(program STREQUAL quillbrook-service)
            set(component service)
        else()
            set(component client)
        endif()
        install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${component})
        add_dependencies(programs ${program})
    endif()
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/quillbrook.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT client)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/quillbrook.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT client)

install(FILES ${PROJECT_SOURCE_DIR}/packaging/service/quillbrook-service.service DESTINATION /lib/systemd/system
        COMPONENT service EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/service/service.conf DESTINATION /etc/quillbrook COMPONENT service
        EXCLUDE_FROM_ALL)
