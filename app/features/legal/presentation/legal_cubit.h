#pragma once

#include "legal_state.h"

#include "features/legal/api/legal_repository.h"

#include "core/bloc/cubit.h"

#include <QCoro/QCoroTask>

namespace vorna {

// The legal documents of one page, loaded when the page opens.
class LegalCubit final : public Cubit<LegalState>
{
public:
    explicit LegalCubit(LegalRepository repository = {});

    // LegalLoading, then LegalLoaded, or LegalError with the failure's code.
    void load();
    // The same load past the memory cache, for pull to refresh; completes when it has ended.
    QCoro::Task<void> refresh();
    // Accepts document with the kind and role the server gave it, then loads again and
    // completes once that load has ended. A failed acceptance throws ApiException and
    // nothing is loaded.
    QCoro::Task<void> accept(LegalDocumentModel document);

private:
    QCoro::Task<void> loadDocuments(LegalRepository repository);

    LegalRepository m_repository;
};

}  // namespace vorna
