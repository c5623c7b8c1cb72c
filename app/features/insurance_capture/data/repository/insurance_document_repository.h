#pragma once

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <QString>

namespace vorna {

// Documents the platform keeps for an order or a claim (the insurance paper "beema", a
// claim's proofs).
class InsuranceDocumentRepository final : public ApiRepository<InsuranceDocumentRepository>
{
public:
    InsuranceDocumentRepository() = default;

    // POST "/documents" as a multipart form: "file", the picture at filePath sent as
    // "insurance.jpg", and "docType". Completes with the answer's "id" in its text form;
    // throws the client's ApiException, or ModelFormatError when the answer is no object
    // or carries no id.
    QCoro::Task<QString> upload(QString filePath, QString docType) const;
};

}  // namespace vorna
