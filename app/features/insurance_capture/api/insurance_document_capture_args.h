#pragma once

#include <QString>

#include <optional>

namespace vorna {

// What a caller opens "/InsuranceDocumentCapturePage" with.
struct InsuranceDocumentCaptureArgs final
{
    QString docType{};
    std::optional<QString> title{};
};

}  // namespace vorna
