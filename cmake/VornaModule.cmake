# vorna_unity(target): batched unity build and the shared precompiled header, which
# keep the build inside its time budget as the code grows. The unity sources (eight
# sources each) name what they include relative to themselves, unlike CMake's own, which
# name it by absolute path: a clone in another folder compiles the same text and finds it
# in the compiler cache.
function(vorna_unity target)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(unity_dir ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}.dir/VornaUnity)
    set(includes "")
    foreach(source IN LISTS sources)
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE)
        get_source_file_property(skip ${source} SKIP_UNITY_BUILD_INCLUSION)
        get_source_file_property(generated ${source} GENERATED)
        if(source MATCHES "\\.cpp$" AND NOT skip AND NOT generated)
            cmake_path(RELATIVE_PATH source BASE_DIRECTORY ${unity_dir} OUTPUT_VARIABLE relative)
            list(APPEND includes "#include \"${relative}\"")
            set_source_files_properties(${source} PROPERTIES HEADER_FILE_ONLY ON)
        endif()
    endforeach()
    list(LENGTH includes count)
    set(first 0)
    while(first LESS count)
        list(SUBLIST includes ${first} 8 batch)
        list(JOIN batch "\n" text)
        math(EXPR index "${first} / 8")
        file(CONFIGURE OUTPUT ${unity_dir}/unity_${index}.cpp CONTENT "${text}\n" @ONLY)
        target_sources(${target} PRIVATE ${unity_dir}/unity_${index}.cpp)
        math(EXPR first "${first} + 8")
    endwhile()
endfunction()

function(vorna_precompile_qt target)
    target_precompile_headers(${target} PRIVATE
        <QtCore/QObject> <QtCore/QString> <QtCore/QVariant> <QtCore/QPointer>
        <QtWidgets/QWidget> <memory> <functional> <vector> <optional>)
endfunction()

# The same without Qt Widgets, for the data modules.
function(vorna_precompile_qt_core target)
    target_precompile_headers(${target} PRIVATE
        <QtCore/QObject> <QtCore/QString> <QtCore/QVariant> <QtCore/QPointer>
        <memory> <functional> <vector> <optional>)
endfunction()

# vorna_module(<name> [DATA] SOURCES ... [HEADERS ...] [DEPENDS ...] [PUBLIC_DEPENDS ...]
#              [REGISTERS function]): the static library vorna_<name> of one module of the
# app library. DEPENDS are private to the module; PUBLIC_DEPENDS are those whose types its
# headers expose, which its users then reach too. HEADERS names the headers without a source
# of their own in a folder that several modules share, so that the edge check knows their
# module. REGISTERS names the module's registration, `void function(FeatureRegistry &)`, which
# the generated feature list calls (vorna_feature_list). A DATA module builds on Qt Core
# alone (vorna_data_base) and depends on DATA modules only: documents, their readers and
# pure rules, which the fuzz targets and any other module can link without the widgets.
function(vorna_module name)
    cmake_parse_arguments(ARG "DATA" "REGISTERS" "SOURCES;HEADERS;DEPENDS;PUBLIC_DEPENDS" ${ARGN})
    set(target vorna_${name})
    add_library(${target} STATIC ${ARG_SOURCES})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/app)
    if(ARG_DATA)
        set(base vorna_data_base)
        set(pch vorna_data_pch)
    else()
        set(base vorna_app_base)
        set(pch vorna_app_pch)
    endif()
    target_link_libraries(${target} PUBLIC ${base} ${ARG_PUBLIC_DEPENDS}
        PRIVATE ${ARG_DEPENDS})
    set_target_properties(${target} PROPERTIES VORNA_MODULE_HEADERS "${ARG_HEADERS}"
        VORNA_DATA_MODULE ${ARG_DATA})
    set_property(GLOBAL APPEND PROPERTY VORNA_MODULES ${name})
    if(ARG_REGISTERS)
        set_property(GLOBAL APPEND PROPERTY VORNA_FEATURE_REGISTRATIONS "${target}:${ARG_REGISTERS}")
    endif()
    vorna_unity(${target})
    # One precompiled header for all modules of a base: they share its flags.
    target_precompile_headers(${target} REUSE_FROM ${pch})
    if(VORNA_FUZZ)
        target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
endfunction()

# vorna_module_manifest(<file> [ROOT <folder>]): writes the modules, their files and the edges
# between them, as their targets hold them, for the edge check (tools/module_check), which
# checks the files under ROOT (the app's sources unless given).
function(vorna_module_manifest file)
    cmake_parse_arguments(ARG "" "ROOT" "" ${ARGN})
    if(NOT ARG_ROOT)
        set(ARG_ROOT ${PROJECT_SOURCE_DIR}/app)
    endif()
    get_property(modules GLOBAL PROPERTY VORNA_MODULES)
    set(targets)
    foreach(module IN LISTS modules)
        list(APPEND targets vorna_${module})
    endforeach()
    set(lines "root\t${ARG_ROOT}" "base\t${PROJECT_SOURCE_DIR}")
    set(include_dirs ${PROJECT_SOURCE_DIR}/app)
    set(edges)
    foreach(module IN LISTS modules)
        set(target vorna_${module})
        get_target_property(folder ${target} SOURCE_DIR)
        list(APPEND lines "module\t${module}\t${folder}")
        get_target_property(data ${target} VORNA_DATA_MODULE)
        if(data)
            list(APPEND lines "data\t${module}")
        endif()
        get_target_property(preview ${target} VORNA_PREVIEW_MODULE)
        if(preview)
            list(APPEND lines "preview\t${module}")
        endif()
        get_target_property(sources ${target} SOURCES)
        get_target_property(headers ${target} VORNA_MODULE_HEADERS)
        foreach(source IN LISTS sources headers)
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder} NORMALIZE)
            list(APPEND lines "file\t${module}\t${source}")
        endforeach()
        get_target_property(direct ${target} LINK_LIBRARIES)
        get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
        foreach(dependency IN LISTS direct)
            if(dependency IN_LIST targets)
                string(REGEX REPLACE "^vorna_" "" dependency_name ${dependency})
                if(dependency IN_LIST interface)
                    list(APPEND edges "public\t${module}\t${dependency_name}")
                else()
                    list(APPEND edges "private\t${module}\t${dependency_name}")
                endif()
            endif()
        endforeach()
        get_target_property(dirs ${target} INCLUDE_DIRECTORIES)
        list(APPEND include_dirs ${dirs})
    endforeach()
    list(REMOVE_DUPLICATES include_dirs)
    foreach(dir IN LISTS include_dirs)
        list(APPEND lines "include\t${dir}")
    endforeach()
    # Where Qt's Gui and Widgets headers are, which data modules do not include.
    set(widget_dirs)
    foreach(qt_target IN ITEMS Qt6::Gui Qt6::Widgets Qt6::Svg Qt6::PrintSupport)
        get_target_property(dirs ${qt_target} INTERFACE_INCLUDE_DIRECTORIES)
        foreach(dir IN LISTS dirs)
            cmake_path(GET dir FILENAME folder)
            if(folder MATCHES "^Qt(Gui|Widgets|Svg|PrintSupport)$")
                list(APPEND widget_dirs ${dir})
            endif()
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES widget_dirs)
    foreach(dir IN LISTS widget_dirs)
        list(APPEND lines "widget-include\t${dir}")
    endforeach()
    list(APPEND lines ${edges})
    list(JOIN lines "\n" content)
    file(GENERATE OUTPUT ${file} CONTENT "${content}\n")
endfunction()

# vorna_preview(<name> SOURCES ... [HEADERS ...] [DEPENDS ...] [PUBLIC_DEPENDS ...]
#               REGISTERS function): the
# static library vorna_<name> of a feature's render targets, which only the render tool and
# the pixel tests link, never the app library. It sits in the feature's folder (preview/)
# beside the module it pictures; its sources may use the render tool's support
# (tools/render_widget: the preview environment, navigator and settling) and the test fakes,
# and may put pages of several features together, as the root does. REGISTERS names
# `void function(render::RenderTargetRegistry &)`, which the generated preview list calls
# (vorna_preview_list). Built only when something links it.
function(vorna_preview name)
    cmake_parse_arguments(ARG "" "REGISTERS" "SOURCES;HEADERS;DEPENDS;PUBLIC_DEPENDS" ${ARGN})
    if(NOT ARG_REGISTERS)
        message(FATAL_ERROR "vorna_preview(${name}) names no REGISTERS function")
    endif()
    set(target vorna_${name})
    add_library(${target} STATIC EXCLUDE_FROM_ALL ${ARG_SOURCES})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/app)
    target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_DEPENDS}
        PRIVATE vorna_app_base vorna_render_support vorna_test_fakes ${ARG_DEPENDS})
    set_target_properties(${target} PROPERTIES VORNA_MODULE_HEADERS "${ARG_HEADERS}"
        VORNA_PREVIEW_MODULE ON)
    set_property(GLOBAL APPEND PROPERTY VORNA_MODULES ${name})
    set_property(GLOBAL APPEND PROPERTY VORNA_PREVIEW_REGISTRATIONS "${target}:${ARG_REGISTERS}")
    vorna_unity(${target})
endfunction()

# vorna_registration_list(<target> PROPERTY <property> HEADER <header> NAMESPACE <namespace>
#                         TYPE <registry type> FUNCTION <function>): the static library <target>
# with `void <function>(<type> &registry)` in <namespace>, which calls every registration of
# the global <property> ("module:function" entries) in their order, and links those modules.
# It takes the entries and empties the property: the next list takes only what was declared
# after it.
function(vorna_registration_list target)
    cmake_parse_arguments(ARG "" "PROPERTY;HEADER;NAMESPACE;TYPE;FUNCTION" "" ${ARGN})
    get_property(registrations GLOBAL PROPERTY ${ARG_PROPERTY})
    set_property(GLOBAL PROPERTY ${ARG_PROPERTY} "")
    set(declarations "")
    set(calls "")
    set(modules "")
    foreach(registration IN LISTS registrations)
        string(REPLACE ":" ";" parts "${registration}")
        list(GET parts 0 module)
        list(GET parts 1 function)
        string(APPEND declarations "void ${function}(${ARG_TYPE} &registry);\n")
        string(APPEND calls "    ${function}(registry);\n")
        list(APPEND modules ${module})
    endforeach()
    set(header ${ARG_HEADER})
    set(namespace ${ARG_NAMESPACE})
    set(type ${ARG_TYPE})
    set(function_name ${ARG_FUNCTION})
    set(file ${CMAKE_CURRENT_BINARY_DIR}/generated/${target}.cpp)
    file(CONFIGURE OUTPUT ${file} CONTENT "// Generated by vorna_registration_list from the modules' REGISTERS.
#include \"@header@\"

namespace @namespace@ {

@declarations@
void @function_name@(@type@ &registry)
{
@calls@}

}  // namespace @namespace@
" @ONLY)
    add_library(${target} STATIC ${file})
    target_link_libraries(${target} PRIVATE ${modules})
endfunction()

# vorna_feature_list(<target>): the static library <target> with registerFeatures(), which
# calls the registration of every module that declares one (REGISTERS), in the order of their
# declaration since the last list, and links those modules.
function(vorna_feature_list target)
    vorna_registration_list(${target} PROPERTY VORNA_FEATURE_REGISTRATIONS
        HEADER core/feature/feature_registry.h NAMESPACE vorna TYPE FeatureRegistry
        FUNCTION registerFeatures)
    target_link_libraries(${target} PUBLIC vorna_core_feature)
    target_precompile_headers(${target} REUSE_FROM vorna_app_pch)
    if(VORNA_FUZZ)
        target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
endfunction()

# vorna_preview_list(<target>): the static library <target> with render::registerPreviews(),
# which calls the registration of every preview module (vorna_preview) declared since the last
# list, and links them. Only the render tool and the pixel tests link it.
function(vorna_preview_list target)
    vorna_registration_list(${target} PROPERTY VORNA_PREVIEW_REGISTRATIONS
        HEADER render_target_registry.h NAMESPACE vorna::render TYPE RenderTargetRegistry
        FUNCTION registerPreviews)
    set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
    target_link_libraries(${target} PUBLIC vorna_render_support)
endfunction()
