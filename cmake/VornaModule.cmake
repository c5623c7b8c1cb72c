# vorna_unity(target): batched unity build and the shared precompiled header, which
# keep the build inside its time budget as the code grows.
function(vorna_unity target)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
endfunction()

function(vorna_precompile_qt target)
    target_precompile_headers(${target} PRIVATE
        <QtCore/QObject> <QtCore/QString> <QtCore/QVariant> <QtCore/QPointer>
        <QtWidgets/QWidget> <memory> <functional> <vector> <optional>)
endfunction()

# vorna_module(<name> SOURCES ... [DEPENDS ...] [PUBLIC_DEPENDS ...]): the static library
# vorna_<name> of one module of the app library. DEPENDS are private to the module;
# PUBLIC_DEPENDS are those whose types its headers expose, which its users then reach too.
function(vorna_module name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;PUBLIC_DEPENDS" ${ARGN})
    set(target vorna_${name})
    add_library(${target} STATIC ${ARG_SOURCES})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/app)
    target_link_libraries(${target} PUBLIC vorna_app_base ${ARG_PUBLIC_DEPENDS}
        PRIVATE ${ARG_DEPENDS})
    vorna_unity(${target})
    # One precompiled header for all modules: they share its flags.
    target_precompile_headers(${target} REUSE_FROM vorna_app_pch)
    if(VORNA_FUZZ)
        target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
endfunction()
