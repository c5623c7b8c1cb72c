#pragma once

#include "features/legal/data/models/legal_document_model.h"

#include <QString>

#include <variant>
#include <vector>

namespace vorna {

// Made, not loaded yet.
struct LegalInitial final
{
};
// A load runs.
struct LegalLoading final
{
};
// The lists of the last load.
struct LegalLoaded final
{
    std::vector<LegalDocumentModel> pending;
    std::vector<LegalDocumentModel> accepted;
};
// The last load failed with this code.
struct LegalError final
{
    QString code;
};

// The state of a legal documents page. No value equality: every emission notifies.
struct LegalState final
{
    std::variant<LegalInitial, LegalLoading, LegalLoaded, LegalError> value;

    template <typename T> const T *as() const { return std::get_if<T>(&value); }
    template <typename T> bool is() const { return std::holds_alternative<T>(value); }
};

}  // namespace vorna
