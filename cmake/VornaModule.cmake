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
