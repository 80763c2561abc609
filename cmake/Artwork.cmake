# add_artwork(<target> <generator script> [<module it imports>...])
# Renders an editor's images into the build folder. Whatever links <target>, directly or through a library,
# holds them as resources.
function(add_artwork target generator)
    # Debian's own interpreter is the one that sees python3-cairo.
    find_program(ARTWORK_PYTHON python3 HINTS /usr/bin NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    set(tools ${PROJECT_SOURCE_DIR}/tools)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/images)
    add_custom_command(
        OUTPUT ${folder}/Artwork.rc
        COMMAND ${CMAKE_COMMAND} -E env PYTHONPATH=${tools} ${ARTWORK_PYTHON} -B ${generator} ${folder}
        DEPENDS ${generator} ${ARGN} ${tools}/art/canvas.py ${tools}/art/resources.py
        WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
        COMMENT "Rendering ${target}"
        VERBATIM)

    add_library(${target}_resources OBJECT ${folder}/Artwork.rc)
    target_include_directories(${target}_resources PRIVATE ${folder})
    # Nothing refers to a resource by symbol, so the linker would leave it behind in a static library.
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${target}_resources $<TARGET_OBJECTS:${target}_resources>)
endfunction()
