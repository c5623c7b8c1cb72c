#pragma once

#include "legal_document_model.h"

#include <nlohmann/json_fwd.hpp>

#include <vector>

namespace vorna {

// The user's legal documents: those still to accept and those accepted, each list in the
// server's order.
struct LegalDocumentsResult final
{
    std::vector<LegalDocumentModel> pending;
    std::vector<LegalDocumentModel> accepted;

    // Strict about its shape: the answer must be an object, and every element of "pending"
    // and "accepted" an object (ModelFormatError otherwise); a list that is missing or not a
    // list is empty.
    static LegalDocumentsResult fromMap(const nlohmann::ordered_json &map);

    bool operator==(const LegalDocumentsResult &) const = default;
};

}  // namespace vorna
