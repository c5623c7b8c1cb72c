/*
 * Gives each stage of an upload its own type, so the document id exists only once the upload is
 * done and cannot be read earlier.
 */
#pragma once

#include "core/bloc/variant_state.h"

#include <QString>

namespace vorna {

struct InsuranceDocumentInitial final
{
};
struct InsuranceDocumentUploading final
{
};
struct InsuranceDocumentUploaded final
{
    QString documentId;
};
struct InsuranceDocumentError final
{
};

using InsuranceDocumentState = VariantState<InsuranceDocumentInitial, InsuranceDocumentUploading,
                                            InsuranceDocumentUploaded, InsuranceDocumentError>;

}  // namespace vorna
