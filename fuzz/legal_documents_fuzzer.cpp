// Arbitrary bytes as the answer of the legal documents: the list reader and every reading of
// the documents it accepts.
#include "features/legal/data/models/legal_documents_result.h"

#include "core/network/answer_body.h"
#include "core/network/api_exception.h"
#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    nlohmann::ordered_json answer;
    try {
        answer = vorna::decodeAnswerBody(bytes);
    } catch (const vorna::ApiException &) {
        // Nested too deeply: the client fails the call with this error.
        return 0;
    }
    vorna::LegalDocumentsResult result;
    try {
        result = vorna::LegalDocumentsResult::fromMap(answer);
    } catch (const vorna::ModelFormatError &) {
        // A refused shape fails the fetch; the gate lets the user through.
        return 0;
    }
    for (const auto *list : {&result.pending, &result.accepted}) {
        for (const vorna::LegalDocumentModel &document : *list) {
            for (const char *code : {"en", "ne"}) {
                (void)document.titleFor(QString::fromLatin1(code));
                (void)document.bodyFor(QString::fromLatin1(code));
            }
            (void)document.key();
        }
    }
    return 0;
}
