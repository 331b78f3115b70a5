# `cmake --install`: the programs, a desktop entry and an icon.
include(GNUInstallDirs)

# `programs` builds what is installed: the client starts the capture and the web view programs from its own folder.
add_custom_target(programs)
foreach(program quillbrook quillbrook-service quillbrook-capture quillbrook-webview)
    if(TARGET ${program})
        install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
        add_dependencies(programs ${program})
    endif()
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/quillbrook.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/quillbrook.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
