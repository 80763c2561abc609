# How code is generated in each flavour of the build. These options also reach third-party sources.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_C_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_C_COMPILER_LAUNCHER})
endif()

# Every flavour computes alike: SSE2 arithmetic, nothing fused and never fast-math.
add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:-msse2;-mfpmath=sse;-ffp-contract=off>")

if(FLAVOUR STREQUAL "win32")
    # A host's stack may be only 4-byte aligned when it calls in.
    add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:-O2;-mstackrealign>")
    add_compile_definitions(NOMINMAX WIN32_LEAN_AND_MEAN)
    add_link_options(-static)
elseif(FLAVOUR STREQUAL "native")
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    add_compile_options(-O2 -fvisibility=hidden)
elseif(FLAVOUR MATCHES "^(asan|tsan|fuzz)$")
    set(sanitizers_asan address,undefined)
    set(sanitizers_tsan thread)
    set(sanitizers_fuzz address,undefined,fuzzer-no-link)
    add_compile_options(-O1 -gline-tables-only -fno-omit-frame-pointer
                        -fsanitize=${sanitizers_${FLAVOUR}} -fno-sanitize-recover=all)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${sanitizers_${FLAVOUR}})
else()
    message(FATAL_ERROR "Configure with one of the presets: cmake --list-presets")
endif()
