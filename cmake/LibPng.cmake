# libpng for the editors, compiled in the build folder from Debian's source, and the notices that go with the DLLs.

execute_process(COMMAND ${PROJECT_SOURCE_DIR}/tools/fetch-libpng
                OUTPUT_VARIABLE png_source OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
find_library(ZLIB_ARCHIVE libz.a REQUIRED)

set(png_units png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset pngtrans
              pngwio pngwrite pngwtran pngwutil)
list(TRANSFORM png_units REPLACE .+ ${png_source}/\\0.c)
configure_file(${png_source}/scripts/pnglibconf.h.prebuilt libpng/pnglibconf.h COPYONLY)

add_library(png STATIC EXCLUDE_FROM_ALL ${png_units})
target_include_directories(png SYSTEM PUBLIC ${png_source} ${PROJECT_BINARY_DIR}/libpng)
target_link_libraries(png PRIVATE ${ZLIB_ARCHIVE})

# zlib's notice is the comment that opens its header; slim Debian images leave the packages' documents out.
find_file(ZLIB_HEADER zlib.h REQUIRED)
file(READ ${ZLIB_HEADER} zlib_header LIMIT 4096)
string(REGEX REPLACE "^/\\* ([^*]*)\\*/.*" "\\1" zlib_notice "${zlib_header}")
file(WRITE ${PROJECT_BINARY_DIR}/zlib-LICENSE.txt "${zlib_notice}")

add_custom_target(notices
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DIST_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${png_source}/LICENSE ${DIST_DIR}/libpng-LICENSE.txt
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_BINARY_DIR}/zlib-LICENSE.txt ${DIST_DIR}
    COMMENT "Copying the notices of libpng and zlib")
add_dependencies(deliverables notices)
