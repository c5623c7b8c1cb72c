/*
 * Splits the server's answer into pending and accepted documents, with LegalDocumentModel reading
 * each element.
 */
#include "legal_documents_result.h"

#include "core/network/json_read.h"

namespace vorna {

namespace {

using nlohmann::ordered_json;

// One element that is not an object fails the whole answer, and the error carries the list's key.
// "pending" is read first, so it is the one named when both lists are malformed.
std::vector<LegalDocumentModel> documentsOf(const ordered_json &map, const char *key)
{
    std::vector<LegalDocumentModel> documents;
    const ordered_json *list = json_read::member(map, key);
    if (!list || !list->is_array())
        return documents;
    for (const ordered_json &element : *list) {
        if (!element.is_object())
            throw ModelFormatError(key);
        documents.push_back(LegalDocumentModel::fromMap(element));
    }
    return documents;
}

}  // namespace

LegalDocumentsResult LegalDocumentsResult::fromMap(const ordered_json &map)
{
    if (!map.is_object())
        throw ModelFormatError("legal-documents");
    return {.pending = documentsOf(map, "pending"), .accepted = documentsOf(map, "accepted")};
}

}  // namespace vorna
