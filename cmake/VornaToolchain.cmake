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

# The compiler cache, set up so that a clone in another folder hits what this one stored:
# paths relative to the project root, no working folder in the hash (the prefix map below
# keeps it out of the objects), and the sloppiness that lets the precompiled header be
# cached and used. The size holds the normal and the sanitizer tree.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(VORNA_CCACHE_LAUNCHER ${CMAKE_COMMAND} -E env
        CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
        CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        CCACHE_MAXSIZE=20G
        ${CCACHE_PROGRAM})
    set(CMAKE_C_COMPILER_LAUNCHER ${VORNA_CCACHE_LAUNCHER})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${VORNA_CCACHE_LAUNCHER})
endif()
# Objects name sources relative to the project root, wherever it is.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)
# Clang: the precompiled header is named with the driver's -include, whose path ccache
# makes relative (CMake's -Xclang form keeps it absolute), and carries no time stamp of its
# inputs, which differ in every clone.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -include <PCH_HEADER>)
    set(CMAKE_CXX_COMPILE_OPTIONS_CREATE_PCH -x c++-header -include <PCH_HEADER>)
    add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
endif()
# gold links the debug programs faster than the default linker.
add_link_options(-fuse-ld=gold)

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
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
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
