#pragma once

#include "core/navigation/route.h"

#include <QString>

// The capture of a paper insurance document; it answers with the uploaded document's id.

namespace vorna {

struct InsuranceDocumentCaptureArgs;

inline constexpr Route<InsuranceDocumentCaptureArgs, QString> kInsuranceDocumentCaptureRoute{
    "/InsuranceDocumentCapturePage"};

}  // namespace vorna
