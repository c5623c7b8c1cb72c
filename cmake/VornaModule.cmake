# vorna_unity(target): batched unity build and the shared precompiled header, which
# keep the build inside its time budget as the code grows. The unity sources (eight
# sources each) name what they include relative to themselves, unlike CMake's own, which
# name it by absolute path: a clone in another folder compiles the same text and finds it
# in the compiler cache. The fuzz tree, which builds the data modules alone and without a
# precompiled header, compiles each module as one unity source: there a source's own code
# costs little beside the Qt and JSON headers that every unity source parses again. The
# target's moc output (AUTOMOC's mocs_compilation.cpp) is compiled inside its last unity
# source, named relative to it as well, instead of as a source of its own that parses the
# headers once more.
if(VORNA_FUZZ)
    set(VORNA_UNITY_BATCH 64)
else()
    set(VORNA_UNITY_BATCH 8)
endif()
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
    get_target_property(automoc ${target} AUTOMOC)
    set(mocs "")
    if(automoc AND count GREATER 0)
        get_target_property(autogen_dir ${target} AUTOGEN_BUILD_DIR)
        if(NOT autogen_dir)
            get_target_property(binary_dir ${target} BINARY_DIR)
            set(autogen_dir ${binary_dir}/${target}_autogen)
        endif()
        set(mocs_file ${autogen_dir}/mocs_compilation.cpp)
        cmake_path(RELATIVE_PATH mocs_file BASE_DIRECTORY ${unity_dir} OUTPUT_VARIABLE relative)
        set(mocs "#include \"${relative}\"\n")
        set_source_files_properties(${mocs_file} TARGET_DIRECTORY ${target}
            PROPERTIES HEADER_FILE_ONLY ON)
    endif()
    set(first 0)
    while(first LESS count)
        list(SUBLIST includes ${first} ${VORNA_UNITY_BATCH} batch)
        list(JOIN batch "\n" text)
        string(APPEND text "\n")
        math(EXPR first_after "${first} + ${VORNA_UNITY_BATCH}")
        if(first_after GREATER_EQUAL count)
            string(APPEND text "${mocs}")
        endif()
        math(EXPR index "${first} / ${VORNA_UNITY_BATCH}")
        file(CONFIGURE OUTPUT ${unity_dir}/unity_${index}.cpp CONTENT "${text}" @ONLY)
        target_sources(${target} PRIVATE ${unity_dir}/unity_${index}.cpp)
        set(first ${first_after})
    endwhile()
endfunction()

# vorna_moc_only_where_needed(target [HEADERS ...]): turns moc off for a target none of whose
# sources, their headers of the same name or HEADERS declares a meta-object, so that it
# compiles no empty moc file of its own.
function(vorna_moc_only_where_needed target)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(files ${ARGN})
    foreach(source IN LISTS sources)
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE)
        list(APPEND files ${source})
        if(source MATCHES "\\.cpp$")
            string(REGEX REPLACE "\\.cpp$" ".h" header ${source})
            list(APPEND files ${header})
        endif()
    endforeach()
    foreach(file IN LISTS files)
        cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${source_dir} NORMALIZE)
        if(EXISTS ${file})
            file(STRINGS ${file} meta REGEX "Q_(OBJECT|GADGET|NAMESPACE)" LIMIT_COUNT 1)
            if(meta)
                return()
            endif()
        endif()
    endforeach()
    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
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
#              [REGISTERS function] [ROLE_LIBRARY library [ROLE_ROUTES path...]]): the static
# library vorna_<name> of one module of the app library. DEPENDS are private to the module; PUBLIC_DEPENDS are those whose types its
# headers expose, which its users then reach too. HEADERS names the headers without a source
# of their own in a folder that several modules share, so that the edge check knows their
# module. REGISTERS names the module's registration, `void function(FeatureRegistry &)`, which
# the generated feature list calls (vorna_feature_list). A DATA module builds on Qt Core
# alone (vorna_data_base) and depends on DATA modules only: documents, their readers and
# pure rules, which the fuzz targets and any other module can link without the widgets.
# ROLE_LIBRARY puts the module in the role library of that name beside the app library
# (vorna_role_libraries) instead: its registration runs when the library is loaded, and the
# app declares the library's ROLE_ROUTES.
function(vorna_module name)
    cmake_parse_arguments(ARG "DATA" "REGISTERS;ROLE_LIBRARY"
        "SOURCES;HEADERS;DEPENDS;PUBLIC_DEPENDS;ROLE_ROUTES" ${ARGN})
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
    if(ARG_ROLE_LIBRARY)
        set(library ${ARG_ROLE_LIBRARY})
        set_property(GLOBAL APPEND PROPERTY VORNA_ROLE_LIBRARIES ${library})
        set_property(GLOBAL APPEND PROPERTY VORNA_ROLE_MODULES_${library} ${target})
        if(ARG_ROLE_ROUTES)
            set_property(GLOBAL APPEND PROPERTY VORNA_ROLE_ROUTES_${library} ${ARG_ROLE_ROUTES})
        endif()
        if(ARG_REGISTERS)
            set_property(GLOBAL APPEND PROPERTY VORNA_ROLE_REGISTRATIONS_${library}
                ${ARG_REGISTERS})
        endif()
    elseif(ARG_REGISTERS)
        set_property(GLOBAL APPEND PROPERTY VORNA_FEATURE_REGISTRATIONS "${target}:${ARG_REGISTERS}")
    endif()
    vorna_moc_only_where_needed(${target} ${ARG_HEADERS})
    vorna_unity(${target})
    # One precompiled header for all modules of a base: they share its flags.
    if(NOT CMAKE_DISABLE_PRECOMPILE_HEADERS)
        target_precompile_headers(${target} REUSE_FROM ${pch})
    endif()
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
    vorna_moc_only_where_needed(${target} ${ARG_HEADERS})
    vorna_unity(${target})
endfunction()

# vorna_registration_list(<target> PROPERTY <property> HEADER <header> NAMESPACE <namespace>
#                         TYPE <registry type> FUNCTION <function> [LINES line...]): the static
# library <target> with `void <function>(<type> &registry)` in <namespace>, which calls every
# registration of the global <property> ("module:function" entries) in their order, then runs
# the LINES, and links those modules.
# It takes the entries and empties the property: the next list takes only what was declared
# after it.
function(vorna_registration_list target)
    cmake_parse_arguments(ARG "" "PROPERTY;HEADER;NAMESPACE;TYPE;FUNCTION" "LINES" ${ARGN})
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
    foreach(line IN LISTS ARG_LINES)
        string(APPEND calls "    ${line};\n")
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
    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    target_link_libraries(${target} PRIVATE ${modules})
endfunction()

# vorna_feature_list(<target>): the static library <target> with registerFeatures(), which
# calls the registration of every module that declares one (REGISTERS), in the order of their
# declaration since the last list, and links those modules; then it declares the routes of
# the role libraries (ROLE_ROUTES) declared since the last list, whose modules it leaves out.
function(vorna_feature_list target)
    set(lines)
    get_property(libraries GLOBAL PROPERTY VORNA_ROLE_LIBRARIES)
    list(REMOVE_DUPLICATES libraries)
    foreach(library IN LISTS libraries)
        get_property(routes GLOBAL PROPERTY VORNA_ROLE_ROUTES_${library})
        set_property(GLOBAL PROPERTY VORNA_ROLE_ROUTES_${library} "")
        if(NOT routes)
            continue()
        endif()
        list(TRANSFORM routes REPLACE "^(.+)$" "QStringLiteral(\"\\1\")")
        list(JOIN routes ", " paths)
        list(APPEND lines "registry.declareRoleRoutes(QStringLiteral(\"${library}\"), {${paths}})")
    endforeach()
    vorna_registration_list(${target} PROPERTY VORNA_FEATURE_REGISTRATIONS
        HEADER core/feature/feature_registry.h NAMESPACE vorna TYPE FeatureRegistry
        FUNCTION registerFeatures LINES ${lines})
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

# The modules that the modules of targets reach through their links, themselves left out. The
# walk goes through the project's other libraries too (the feature list, which links every
# registering module).
function(vorna_reached_modules out)
    get_property(names GLOBAL PROPERTY VORNA_MODULES)
    list(TRANSFORM names PREPEND vorna_)
    set(reached)
    set(passed)
    set(pending ${ARGN})
    while(pending)
        list(POP_FRONT pending current)
        get_target_property(direct ${current} LINK_LIBRARIES)
        foreach(dependency IN LISTS direct)
            if(dependency IN_LIST names AND NOT dependency IN_LIST reached)
                list(APPEND reached ${dependency})
                list(APPEND pending ${dependency})
            elseif(dependency MATCHES "^vorna_" AND TARGET ${dependency}
                   AND NOT dependency IN_LIST names AND NOT dependency IN_LIST passed)
                list(APPEND passed ${dependency})
                list(APPEND pending ${dependency})
            endif()
        endforeach()
    endwhile()
    list(REMOVE_ITEM reached ${ARGN})
    set(${out} ${reached} PARENT_SCOPE)
endfunction()

# vorna_role_libraries(<app> ENTRY <symbol>): each role library (vorna_module ... ROLE_LIBRARY
# name) as the shared library data/<name>.so beside the app library <app>, linked from its
# modules' objects alone (with those of the modules they use that <app> does not hold),
# exporting only RoleLibrary's entry, which calls its modules'
# registrations. What it uses of the other modules it takes from <app> at run time: those
# modules are compiled with default visibility, and <app> exports, through a version script,
# exactly the symbols the libraries leave undefined (and keeps ENTRY, its own entry); <name>_
# link_check links the library against <app> with --no-undefined to prove that nothing is
# missing. The library records no need of <app>, so that a test program holding the app's
# modules loads it too (vorna_role_library_host). None in the fuzz tree.
function(vorna_role_libraries app)
    cmake_parse_arguments(ARG "" "ENTRY" "" ${ARGN})
    get_property(libraries GLOBAL PROPERTY VORNA_ROLE_LIBRARIES)
    list(REMOVE_DUPLICATES libraries)
    if(VORNA_FUZZ OR NOT libraries)
        return()
    endif()
    set(role_modules)
    foreach(library IN LISTS libraries)
        get_property(members GLOBAL PROPERTY VORNA_ROLE_MODULES_${library})
        list(APPEND role_modules ${members})
    endforeach()
    get_target_property(app_links ${app} LINK_LIBRARIES)
    vorna_reached_modules(app_modules ${app_links})
    foreach(module IN LISTS role_modules)
        if(module IN_LIST app_modules)
            message(FATAL_ERROR "${module} is in a role library, and the app library links it")
        endif()
    endforeach()
    set(generated ${CMAKE_CURRENT_BINARY_DIR}/generated)
    # RoleLibrary::kEntry.
    set(entry_name vorna_role_library_register)
    set(entry_map ${generated}/role_library_entry.map)
    file(CONFIGURE OUTPUT ${entry_map}
        CONTENT "{\n  global:\n    ${entry_name};\n  local: *;\n};\n")
    set(library_files)
    set(shared)
    # What a suite that links the libraries' modules instead of loading their files calls in
    # place of each entry (RoleLibrary::loadLinkedForTesting).
    set(linked_declarations "")
    set(linked_branches "")
    set(linked_members)
    foreach(library IN LISTS libraries)
        get_property(members GLOBAL PROPERTY VORNA_ROLE_MODULES_${library})
        get_property(registrations GLOBAL PROPERTY VORNA_ROLE_REGISTRATIONS_${library})
        vorna_reached_modules(used ${members})
        list(REMOVE_ITEM used ${role_modules})
        # What the app library does not hold is the library's own.
        foreach(module IN LISTS used)
            if(module IN_LIST app_modules)
                list(APPEND shared ${module})
            else()
                list(APPEND members ${module})
            endif()
        endforeach()
        set(declarations "")
        set(calls "")
        foreach(registration IN LISTS registrations)
            string(APPEND declarations "void ${registration}(FeatureRegistry &registry);\n")
            string(APPEND calls "    vorna::${registration}(registry);\n")
        endforeach()
        set(entry ${generated}/${library}_entry.cpp)
        file(CONFIGURE OUTPUT ${entry} CONTENT "// Generated by vorna_role_libraries: the entry of ${library}.
#include \"core/feature/feature_registry.h\"

namespace vorna {

@declarations@
}  // namespace vorna

extern \"C\" __attribute__((visibility(\"default\"))) void @entry_name@(
    vorna::FeatureRegistry &registry)
{
@calls@}
" @ONLY)
        set(objects)
        # The libraries outside the app its modules link (ZXing for the scan), which the
        # library then loads instead of the app library.
        set(externals)
        foreach(member IN LISTS members)
            list(APPEND objects $<TARGET_FILE:${member}>)
            get_target_property(links ${member} LINK_LIBRARIES)
            foreach(link IN LISTS links)
                if(link MATCHES "::")
                    list(APPEND externals ${link})
                endif()
            endforeach()
        endforeach()
        list(REMOVE_DUPLICATES externals)
        add_library(${library} SHARED ${entry})
        add_library(${library}_link_check SHARED ${entry})
        foreach(target IN ITEMS ${library} ${library}_link_check)
            set_target_properties(${target} PROPERTIES AUTOMOC OFF)
            target_link_libraries(${target} PRIVATE vorna_app_base ${externals}
                -Wl,--start-group ${objects} -Wl,--end-group)
            target_link_options(${target} PRIVATE -Wl,--version-script=${entry_map})
            set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${entry_map})
            add_dependencies(${target} ${members})
        endforeach()
        set_target_properties(${library} PROPERTIES
            PREFIX "" SUFFIX ".so"
            LIBRARY_OUTPUT_DIRECTORY ${VORNA_DATA_DIR}
            BUILD_RPATH "$ORIGIN/..")
        target_link_libraries(${library}_link_check PRIVATE ${app})
        target_link_options(${library}_link_check PRIVATE -Wl,--no-undefined)
        set_target_properties(${library}_link_check PROPERTIES
            LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/role_link_check)
        list(APPEND library_files $<TARGET_FILE:${library}>)
        string(APPEND linked_declarations "${declarations}")
        string(REPLACE "    vorna::" "        vorna::" branch_calls "${calls}")
        string(APPEND linked_branches "    if (library == QLatin1String(\"${library}\")) {\n"
            "${branch_calls}        return;\n    }\n")
        list(APPEND linked_members ${members})
    endforeach()
    list(REMOVE_DUPLICATES linked_members)
    set(linked ${generated}/role_libraries_linked.cpp)
    file(CONFIGURE OUTPUT ${linked} CONTENT "// Generated by vorna_role_libraries: the role libraries' entries, for a suite that links their modules.
#include \"core/feature/feature_registry.h\"

#include <QString>

namespace vorna {

@linked_declarations@
void registerRoleLibraryLinked(const QString &library, FeatureRegistry &registry);

void registerRoleLibraryLinked(const QString &library, FeatureRegistry &registry)
{
@linked_branches@}

}  // namespace vorna
" @ONLY)
    add_library(vorna_role_libraries_linked STATIC EXCLUDE_FROM_ALL ${linked})
    set_target_properties(vorna_role_libraries_linked PROPERTIES AUTOMOC OFF)
    target_link_libraries(vorna_role_libraries_linked PUBLIC vorna_app_base ${linked_members})
    list(REMOVE_DUPLICATES shared)
    # Their precompiled headers, too: a type of the header with hidden visibility would be
    # narrower than the modules' types that hold it.
    foreach(pch IN ITEMS vorna_app_pch vorna_data_pch)
        add_library(${pch}_exported STATIC ${PROJECT_SOURCE_DIR}/app/pch_anchor.cpp)
        get_target_property(base ${pch} LINK_LIBRARIES)
        target_link_libraries(${pch}_exported PUBLIC ${base})
        set_target_properties(${pch}_exported PROPERTIES CXX_VISIBILITY_PRESET default)
    endforeach()
    vorna_precompile_qt(vorna_app_pch_exported)
    vorna_precompile_qt_core(vorna_data_pch_exported)
    set(archives)
    foreach(module IN LISTS shared)
        get_target_property(pch ${module} PRECOMPILE_HEADERS_REUSE_FROM)
        set_target_properties(${module} PROPERTIES CXX_VISIBILITY_PRESET default
            PRECOMPILE_HEADERS_REUSE_FROM ${pch}_exported)
        list(APPEND archives $<TARGET_FILE:${module}>)
    endforeach()
    set(exports ${generated}/role_exports)
    set(script ${PROJECT_SOURCE_DIR}/cmake/role_library_exports.sh)
    add_custom_command(OUTPUT ${exports}.map ${exports}.rsp ${exports}.dynamic
        COMMAND ${script} ${exports} ${ARG_ENTRY} ${library_files} -- ${archives}
        DEPENDS ${script} ${libraries} ${shared}
        COMMENT "Listing what the app library exports for its role libraries"
        VERBATIM)
    add_custom_target(vorna_role_exports DEPENDS ${exports}.map ${exports}.rsp ${exports}.dynamic)
    # Calls inside the app library stay inside it.
    target_link_options(${app} PRIVATE -Wl,--version-script=${exports}.map @${exports}.rsp
        -Wl,-Bsymbolic-functions)
    set_property(TARGET ${app} APPEND PROPERTY LINK_DEPENDS ${exports}.map ${exports}.rsp)
    add_dependencies(${app} vorna_role_exports)
    set_property(GLOBAL PROPERTY VORNA_ROLE_EXPORTS ${exports})
    set_property(GLOBAL PROPERTY VORNA_ROLE_TARGETS vorna_role_exports ${libraries})
    foreach(library IN LISTS libraries)
        set_property(GLOBAL APPEND PROPERTY VORNA_ROLE_TARGETS ${library}_link_check)
    endforeach()
endfunction()

# vorna_role_library_host(<target>): a program that loads the role libraries itself, holding
# the app's modules as the app library does (a test of the root): it takes from the modules
# what the libraries use and exports it to them, and is built after them.
function(vorna_role_library_host target)
    get_property(exports GLOBAL PROPERTY VORNA_ROLE_EXPORTS)
    get_property(targets GLOBAL PROPERTY VORNA_ROLE_TARGETS)
    if(NOT exports)
        return()
    endif()
    target_link_options(${target} PRIVATE @${exports}.rsp -Wl,--dynamic-list=${exports}.dynamic)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${exports}.rsp ${exports}.dynamic)
    add_dependencies(${target} ${targets})
endfunction()
