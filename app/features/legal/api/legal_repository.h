#pragma once

#include "features/legal/data/models/legal_documents_result.h"

#include "core/network/api_repository.h"
#include "core/network/shared_result.h"

#include <QCoro/QCoroTask>

#include <QString>

#include <memory>

namespace vorna {

// A fetch of the legal documents that has been started and that a later caller may wait for
// (or not): it fails as the fetch does.
using PendingLegalDocuments = std::shared_ptr<SharedResult<LegalDocumentsResult>>;

// The user's legal documents on the current API. A plain value; every failure of the
// client (ApiException) or of the answer's shape (ModelFormatError) reaches the caller.
class LegalRepository final : public ApiRepository<LegalRepository>
{
public:
    LegalRepository() = default;

    // GET "/me/legal-documents".
    QCoro::Task<LegalDocumentsResult> fetch() const;
    // The same fetch, started now.
    PendingLegalDocuments startFetch() const;
    static QCoro::Task<LegalDocumentsResult> wait(PendingLegalDocuments pending);
    // POST "/me/legal-documents/:contentType/accept" {"role": role}, the kind as one
    // encoded segment; the answer is not read.
    QCoro::Task<void> accept(QString contentType, QString role) const;
};

}  // namespace vorna
