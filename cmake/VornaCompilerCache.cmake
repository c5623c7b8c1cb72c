# vorna_compiler_cache(<root>): ccache for every compilation of the project under <root>,
# set up so that a clone in another folder hits what this one stored: paths relative to the
# root, no working folder in the hash (the prefix map keeps it out of the objects), and the
# sloppiness that lets a precompiled header be cached and used. The size holds every tree
# the test command builds.
function(vorna_compiler_cache root)
    # Objects name sources relative to the root, wherever it is.
    add_compile_options(-ffile-prefix-map=${root}/=)
    find_program(CCACHE_PROGRAM ccache)
    if(NOT CCACHE_PROGRAM)
        return()
    endif()
    set(launcher ${CMAKE_COMMAND} -E env
        CCACHE_BASEDIR=${root}
        CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        CCACHE_MAXSIZE=20G
        ${CCACHE_PROGRAM})
    set(CMAKE_C_COMPILER_LAUNCHER ${launcher} PARENT_SCOPE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher} PARENT_SCOPE)
endfunction()
