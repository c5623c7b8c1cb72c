# Compiler settings shared by every target of the project.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_C_STANDARD 11)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_AUTOMOC ON)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
    set(CMAKE_BUILD_TYPE Debug CACHE STRING "Build type" FORCE)
endif()

include(VornaCompilerCache)
vorna_compiler_cache(${PROJECT_SOURCE_DIR})
# lld links the app library in a quarter of gold's time on two cores (4.5 s against 17 s
# in the debug tree), and exports the sanitizers' local helper symbols without warnings.
add_link_options(-fuse-ld=lld)

add_compile_options(-Wall -Wextra)
# GCC 12 reports coroutine frames of functions that use types of an anonymous namespace
# as if they were such types in a header; the report says nothing about our code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
endif()
if(VORNA_WERROR)
    add_compile_options(-Werror)
    add_link_options(-Wl,--fatal-warnings)
endif()
add_compile_definitions(QT_USE_QSTRINGBUILDER)

if(VORNA_SANITIZE)
    # Every check of the undefined behaviour sanitizer but four, which cost the most time to
    # compile (a large unity source: 21.5 s with them, 13.2 s without, 12.9 s with the address
    # sanitizer alone) and find the least here: null pointers (the address sanitizer reports
    # a dereference of one with its stack), misaligned access (no fault on x86),
    # object sizes (which needs optimisation to see anything) and pointer arithmetic that
    # wraps.
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined
                        -fno-sanitize=null,alignment,object-size,pointer-overflow)
    add_link_options(-fsanitize=address,undefined)
    # Clang 14's check of indirect call types fails to assemble coroutine frames.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        add_compile_options(-fno-sanitize=function)
    endif()
endif()

if(VORNA_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "The fuzz targets need clang (CXX=clang++)")
    endif()
endif()

# Libraries beside the host find each other; the app library in data/ finds them one
# folder up.
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
