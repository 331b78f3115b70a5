set(QB_STANDARD_HEADERS
    <algorithm> <array> <chrono> <cmath> <cstdint> <cstring> <deque> <functional> <map> <memory> <mutex> <optional> <set>
    <span> <stdexcept> <string> <string_view> <unordered_map> <unordered_set> <utility> <variant> <vector>)

# qb_precompiled_header(<name> <header>...): a precompiled header for other targets to reuse.
function(qb_precompiled_header name)
    file(CONFIGURE OUTPUT ${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    target_precompile_headers(${name} PRIVATE ${QB_STANDARD_HEADERS} ${ARGN})
endfunction()

# qb_library(<folder> [PCH <name>] [PUBLIC <library>...] [PRIVATE <library>...]): qb_<folder>, from all sources below it.
function(qb_library folder)
    cmake_parse_arguments(ARG "" "PCH" "PUBLIC;PRIVATE" ${ARGN})
    if(NOT ARG_PCH)
        set(ARG_PCH qb_standard_pch)
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    if(NOT sources)
        set(sources ${CMAKE_BINARY_DIR}/src/qb_standard_pch.cpp)
    endif()
    add_library(qb_${folder} STATIC ${sources})
    target_include_directories(qb_${folder} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(qb_${folder} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
    target_precompile_headers(qb_${folder} REUSE_FROM ${ARG_PCH})
endfunction()

# qb_embed(<target> <name> <file>): builds the file into the target.
# "embedded/<name>.h" then declares `std::string_view qb::embedded::<name>()`.
function(qb_embed target name path)
    get_filename_component(path ${path} ABSOLUTE)
    set(folder ${CMAKE_BINARY_DIR}/generated)
    # The compiler cache does not see the embedded file, so the source carries its digest.
    file(SHA1 ${path} digest)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
    configure_file(${PROJECT_SOURCE_DIR}/cmake/embedded.h.in ${folder}/embedded/${name}.h @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/embedded.cpp.in ${folder}/embedded/${name}.cpp @ONLY)
    set_source_files_properties(${folder}/embedded/${name}.cpp PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    target_sources(${target} PRIVATE ${folder}/embedded/${name}.cpp)
endfunction()

# qb_migrations(<target> <folder>): defines `schemaMigrations()` from the folder's SQL scripts.
function(qb_migrations target folder)
    file(GLOB scripts CONFIGURE_DEPENDS ${folder}/*.sql)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${scripts})
    foreach(path ${scripts})
        get_filename_component(name ${path} NAME_WE)
        file(READ ${path} script)
        string(APPEND migrations "        {\"${name}\", R\"sql(${script})sql\"},\n")
    endforeach()
    configure_file(${PROJECT_SOURCE_DIR}/cmake/migrations.cpp.in ${CMAKE_BINARY_DIR}/generated/migrations.cpp @ONLY)
    target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/generated/migrations.cpp)
endfunction()
