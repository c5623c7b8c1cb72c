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
